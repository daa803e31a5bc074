/*
 * Checks how creature piles on the battle zone are laid out, named, moved, turned and returned to
 * the deck. A typical test opens a table with a small deck, builds piles through Summon and
 * PutOnto, acts by touches, button presses or direct calls, then reads the shared FunctionInstance
 * objects and the scene nodes. Open has to come before a pile is built, since the cards come off
 * the deck it fills. A destroyed node goes only when Frames has run.
 */
#include "battle/battle.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "controls/ui.h"
#include "platform/node.h"
#include "play_fixture.h"
#include "zones/deck.h"
#include "zones/graveyard.h"
#include "zones/hand.h"

#include <QQuaternion>

namespace play {
namespace {

using spine::Near;
using spine::NumberedDeck;

// Reads the shared pointer at each call and keeps no copy, so a loop that opens a new PlayTable
// for each case gets the current battle zone.
Battle* battle() {
    return FunctionInstance::battle;
}

QVector3D PilePosition(const Creature* pile) {
    return pile->zone.get()->localPosition();
}

TEST(PlayBattleLayout, FreeCreaturesStandInRowsOfSixShiftedByOneUnit) {
    // The expected x is (i - (n - 1) / 2) * 2.6 - 0.8, where n is the number of piles in the first
    // row. Five piles start at -2 * 2.6 - 0.8 = -6.0, six at -2.5 * 2.6 - 0.8 = -7.3. The seventh
    // begins a second row at the left end, 2.6 further along z.
    struct Case {
        const char* name;
        int piles;
        std::vector<QVector3D> positions;
    };
    const Case cases[] = {
        {"one pile", 1, {{-0.8f, 0, 0}}},
        {"five piles",
         5,
         {{-6.0f, 0, 0}, {-3.4f, 0, 0}, {-0.8f, 0, 0}, {1.8f, 0, 0}, {4.4f, 0, 0}}},
        {"seven piles",
         7,
         {{-7.3f, 0, 0},
          {-4.7f, 0, 0},
          {-2.1f, 0, 0},
          {0.5f, 0, 0},
          {3.1f, 0, 0},
          {5.7f, 0, 0},
          {-7.3f, 0, 2.6f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(10), 0, 0);
        for (int i = 0; i < c.piles; ++i)
            Summon();
        ASSERT_EQ(battle()->creatures.size(), c.piles);
        for (int i = 0; i < c.piles; ++i) {
            SCOPED_TRACE(i);
            const Creature* pile = battle()->creatures[i];
            EXPECT_TRUE(Near(PilePosition(pile), c.positions[i]));
            EXPECT_EQ(pile->zone.get()->parent(), battle()->zone.get());
            ASSERT_EQ(pile->cards.size(), 1);
            EXPECT_TRUE(Near(spine::LocalPosition(*pile->cards[0]), QVector3D()));
            EXPECT_TRUE(Near(spine::Facing(*pile->cards[0]), QVector3D(0, 1, 0)));
            EXPECT_TRUE(spine::LabelShown(*pile->cards[0]));
        }
    }
}

TEST_F(PlayTest, APileThatGoesClosesItsRow) {
    table.Open(NumberedDeck(10), 0, 0);
    for (int i = 0; i < 7; ++i)
        Summon();
    Creature* first = battle()->creatures.first();
    first->Move(first->cards.first(), FunctionInstance::graveyard);
    ASSERT_EQ(battle()->creatures.size(), 6);
    // Six piles fit one row, so the former seventh moves up from z 2.6 to the sixth place, at x =
    // 2.5 * 2.6 - 0.8 = 5.7.
    EXPECT_TRUE(Near(PilePosition(battle()->creatures[0]), QVector3D(-7.3f, 0, 0)));
    EXPECT_TRUE(Near(PilePosition(battle()->creatures[5]), QVector3D(5.7f, 0, 0)));
}

TEST_F(PlayTest, CombinedCreaturesStandInTheRowBeyondTheFreeOnes) {
    table.Open(NumberedDeck(3), 0, 0);
    struct Case {
        const char* name;
        qsizetype freeCount;
        QList<QSizeF> sizes;
        QList<QVector3D> positions;
    };
    // Depth is 2.6 for each row of free creatures plus (height - 2.5) / 2. Seven free ones fill
    // two rows, so a unit 2.5 deep lands at 5.2 and one 5.0 deep at 5.2 + 1.25 = 6.45. Across,
    // units stand 0.85 apart around x 0.425: widths 3.5 and 1.75 reach from -2.625 to 3.475, with
    // centres at -0.875 and 2.6.
    const Case cases[] = {
        {"no free creature, two piles side by side", 0, {{3.5, 2.5}}, {{0.425f, 0, 0}}},
        {"three free, two piles one behind the other", 3, {{5.0, 5.0}}, {{0.425f, 0, 3.85f}}},
        {"seven free, two units",
         7,
         {{3.5, 2.5}, {1.75, 5.0}},
         {{-0.875f, 0, 5.2f}, {2.6f, 0, 6.45f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QVector3D> positions = battle()->CombinedRowPositions(c.freeCount, c.sizes);
        ASSERT_EQ(positions.size(), c.positions.size());
        for (qsizetype i = 0; i < positions.size(); ++i)
            EXPECT_TRUE(Near(positions[i], c.positions[i])) << i;
    }
}

// A pile of the deck's top cards, bottom first; which of them are flipped.
std::vector<Card*> BuildPile(const std::vector<bool>& flipped) {
    std::vector<Card*> cards;
    Creature* pile = Summon();
    cards.push_back(pile->cards.first());
    // Written straight into the field after Summon has placed the card, so DisplayCard has to run
    // once the pile is complete. The list needs at least one entry, as flipped[0] is read
    // unchecked.
    cards.front()->isFlipped = flipped[0];
    for (size_t i = 1; i < flipped.size(); ++i)
        cards.push_back(PutOnto(pile, flipped[i], flipped[i]));
    pile->DisplayCard();
    return cards;
}

TEST(PlayCreature, NameColourSealAndLabelComeFromTheHighestFaceUpCard) {
    struct Case {
        const char* name;
        std::vector<bool> flipped;
        int naming;   // the card whose name and colour the pile takes
        int labelled; // the one card whose label shows, -1 for none
        bool seal;
    };
    // A face-down card over or under the highest face-up one changes neither name nor colour. With
    // none face up, the bottom card still gives both, though no label shows. The seal follows the
    // top card: {false, true} is sealed, {true, false} is not.
    const Case cases[] = {
        {"one card", {false}, 0, 0, false},
        {"a seal on the creature", {false, true}, 0, 0, true},
        {"a face-up card on the creature", {false, false}, 1, 1, false},
        {"a face-down card under the creature", {true, false}, 1, 1, false},
        {"every card face down", {true, true}, 0, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        // Two header lines, then cards of colour 1 << i, so Card 2 has colour 4. Distinct names
        // and colours expose a value taken from the wrong card.
        QByteArray deck = "False\nFalse\n";
        for (int i = 0; i < 4; ++i)
            deck += "Card " + QByteArray::number(i) + ',' + QByteArray::number(1 << i) + ",1\n";
        table.Open(deck, 0, 0);
        const std::vector<Card*> cards = BuildPile(c.flipped);
        table.Frames(1);
        const Creature* pile = PileOf(cards[0]);
        EXPECT_EQ(pile->Name(), cards[c.naming]->name);
        EXPECT_EQ(pile->Color(), cards[c.naming]->color);
        EXPECT_EQ(pile->Seal(), c.seal);
        for (size_t i = 0; i < cards.size(); ++i)
            EXPECT_EQ(spine::LabelShown(*cards[i]), static_cast<int>(i) == c.labelled) << i;
    }
}

TEST(PlayCreature, AMoveTakesThePileOrTheCardAlone) {
    struct Case {
        const char* name;
        std::vector<bool> flipped;
        int moved;           // the card touched and sent to the graveyard
        bool singlePick;     // picked from the pile's own card list
        int leftInGraveyard; // cards that arrive
        int leftInPile;      // cards that stay; 0: the pile is gone
    };
    // The two counts add up to the pile's size. Without single-pick a touched face-up card takes
    // the whole pile along (2 and 0), while a face-down top card leaves alone (1 and 1).
    // Single-pick splits off just the touched card.
    const Case cases[] = {
        {"the seal alone, single-pick off", {false, true}, 1, false, 1, 1},
        {"the creature of two, single-pick off", {false, false}, 1, false, 2, 0},
        {"the creature of two, single-pick on", {false, false}, 1, true, 1, 1},
        {"the bottom card of two, single-pick on", {false, false}, 0, true, 1, 1},
        {"the only card, single-pick on", {false}, 0, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(5), 0, 0);
        const std::vector<Card*> cards = BuildPile(c.flipped);
        Creature* pile = PileOf(cards[0]);
        table.Touch(cards[c.moved]);
        if (c.singlePick)
            table.Press("OtherButton/DisplayObject");
        ASSERT_EQ(UI::selectSingle, c.singlePick);
        table.Press("MoveButton/Move2GZ");
        EXPECT_EQ(FunctionInstance::graveyard->cards.size(), c.leftInGraveyard);
        EXPECT_TRUE(FunctionInstance::graveyard->cards.contains(cards[c.moved]));
        EXPECT_FALSE(UI::selectSingle);
        if (c.leftInPile == 0) {
            EXPECT_TRUE(battle()->creatures.isEmpty());
            continue;
        }
        ASSERT_EQ(battle()->creatures.size(), 1);
        EXPECT_EQ(battle()->creatures[0], pile);
        EXPECT_EQ(pile->cards.size(), c.leftInPile);
        // The card that stays is face up in each case that gets this far, so the pile must be
        // unsealed and the label visible.
        EXPECT_FALSE(pile->Seal());
        EXPECT_TRUE(spine::LabelShown(*pile->cards.last()));
    }
}

TEST_F(PlayTest, AWholePileArrivesTopCardFirstWithItsFlagsClearedAndItsNodeGoesAtTheFrameEnd) {
    table.Open(NumberedDeck(5), 0, 0);
    const std::vector<Card*> cards = BuildPile({false, true, false});
    cards[2]->isTapped = true;
    Creature* pile = PileOf(cards[0]);
    const platform::NodeRef pileNode = pile->zone;

    battle()->MoveCreatuer(pile, FunctionInstance::graveyard);
    EXPECT_TRUE(battle()->creatures.isEmpty());
    ASSERT_TRUE(pileNode) << "the pile's node went at once";
    EXPECT_TRUE(pileNode.get()->destroyPending());
    EXPECT_EQ(FunctionInstance::graveyard->cards, QList<Card*>({cards[2], cards[1], cards[0]}));
    for (const Card* card : cards) {
        EXPECT_FALSE(card->isTapped);
        EXPECT_FALSE(card->isFlipped);
        // The cards' nodes must hang under the graveyard before the frame ends, or they would be
        // destroyed together with the old pile's node.
        EXPECT_EQ(card->cardObject.get()->parent(), FunctionInstance::graveyard->zone.get());
    }
    table.Frames(1);
    EXPECT_FALSE(pileNode);
    for (const Card* card : cards)
        EXPECT_TRUE(card->cardObject) << "a card went with its old pile";
}

TEST_F(PlayTest, APileMovedOntoTheBattleZoneStaysWhereItIs) {
    table.Open(NumberedDeck(5), 0, 0);
    Summon();
    const std::vector<Card*> pile = BuildPile({false, false});
    // A move onto the zone the pile already stands in changes nothing: it stays second of two, at
    // 0.5 * 2.6 - 0.8 = 0.5.
    battle()->MoveCreatuer(pile[1], battle());
    ASSERT_EQ(battle()->creatures.size(), 2);
    EXPECT_EQ(battle()->creatures[1]->cards, QList<Card*>(pile.begin(), pile.end()));
    EXPECT_TRUE(Near(PilePosition(battle()->creatures[1]), QVector3D(0.5f, 0, 0)));
}

TEST_F(PlayTest, ADoubleTouchTurnsThePileNodeAQuarterAndBack) {
    table.Open(NumberedDeck(5), 0, 0);
    Creature* pile = Summon();
    Card* card = pile->cards.first();
    const QVector3D position = PilePosition(pile);
    struct Step {
        const char* name;
        bool tapped;
        QVector3D top;
    };
    const Step steps[] = {
        {"first double touch: tapped", true, {1, 0, 0}},
        {"second double touch: untapped", false, {0, 0, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        table.Touch(card);
        table.Touch(card);
        EXPECT_EQ(pile->isTapped, step.tapped);
        EXPECT_FALSE(card->isTapped) << "the card's own flag is not the pile's";
        const QQuaternion expected = QQuaternion::fromEulerAngles(0, step.tapped ? 90 : 0, 0);
        // A quaternion and its negative are the same rotation, but the fuzzy compare goes
        // component by component, so both signs are accepted.
        EXPECT_TRUE(qFuzzyCompare(pile->zone.get()->localRotation(), expected) ||
                    qFuzzyCompare(pile->zone.get()->localRotation(), -expected));
        EXPECT_TRUE(Near(spine::Top(*card), step.top));
        EXPECT_TRUE(Near(PilePosition(pile), position));
        // Sets the steps half a second apart, so the next touch begins a double touch of its own.
        table.Wait(0.5);
    }
}

TEST_F(PlayTest, ATappedPileKeepsItsQuarterTurnWhenACardIsPutOntoIt) {
    table.Open(NumberedDeck(5), 0, 0);
    Creature* pile = Summon();
    Card* creature = pile->cards.first();
    pile->DoubleClick(nullptr);
    Card* seal = PutOnto(pile, true, true);
    EXPECT_TRUE(pile->isTapped);
    // A card's top points along +z on an untapped pile and along +x on this tapped one. The seal's
    // -z is at right angles to that, and it faces down while the creature still faces up.
    EXPECT_TRUE(Near(spine::Top(*creature), QVector3D(1, 0, 0)));
    EXPECT_TRUE(Near(spine::Facing(*creature), QVector3D(0, 1, 0)));
    EXPECT_TRUE(Near(spine::Facing(*seal), QVector3D(0, -1, 0)));
    EXPECT_TRUE(Near(spine::Top(*seal), QVector3D(0, 0, -1))) << "the seal lies across the pile";
}

TEST_F(PlayTest, UntapCreatureUntapsTappedPilesButNotSealedOnes) {
    table.Open(NumberedDeck(8), 0, 0);
    Creature* tapped = Summon();
    Creature* sealed = Summon();
    Creature* untapped = Summon();
    tapped->DoubleClick(nullptr);
    sealed->DoubleClick(nullptr);
    PutOnto(sealed, true, true);
    table.Press("OtherButton/UntapCreature");
    EXPECT_FALSE(tapped->isTapped);
    EXPECT_TRUE(sealed->isTapped);
    // DoubleClick toggles the tapped state, so an untap that called it on each pile regardless
    // would tap this one.
    EXPECT_FALSE(untapped->isTapped) << "an untapped pile was turned";
    EXPECT_TRUE(Near(spine::Top(*untapped->cards[0]), QVector3D(0, 0, 1)));
    EXPECT_TRUE(Near(spine::Top(*tapped->cards[0]), QVector3D(0, 0, 1)));
}

TEST_F(PlayTest, TheBattleZoneItselfHoldsNoCardAndIgnoresADoubleTouch) {
    table.Open(NumberedDeck(5), 0, 0);
    Creature* pile = Summon();
    // A card on the battle zone belongs to its pile: current names the pile and the zone's own
    // list stays empty, so turning goes through the pile.
    battle()->DoubleClick(pile->cards.first());
    EXPECT_FALSE(pile->isTapped);
    EXPECT_TRUE(battle()->cards.isEmpty());
    EXPECT_EQ(pile->cards.first()->current, pile);
}

TEST_F(PlayTest, ResetTakesEveryPileBackIntoTheDeck) {
    table.Open(NumberedDeck(20), 3, 2);
    Summon();
    BuildPile({false, true});
    table.Press("Reset");
    EXPECT_TRUE(battle()->creatures.isEmpty());
    // With three cards in piles the deck holds 20 - 3 - 2 - 3 = 12 before the press. Afterwards
    // just the two counts given to Open are out of it, so 20 - 3 - 2 = 15.
    EXPECT_EQ(FunctionInstance::deck->cards.size(), 15);
    EXPECT_EQ(FunctionInstance::hand->cards.size(), 3);
}

} // namespace
} // namespace play
