/*
 * Opens a small table for each case, moves cards between zones through their own Move, DoubleClick
 * and PutCard methods and checks where the cards end up, how they lie and whether their name label
 * shows. A zone's card list runs from bottom to top, so last() is the top card, and DrawInto takes
 * that one from the deck. The first tests are tables of layouts and orientations, and the later
 * ones follow single rules such as tapping on entry to mana or moving a whole shield. Opening with
 * no hand and no shields keeps the full deck for drawing.
 */
#include "cards/card.h"
#include "cards/function_instance.h"
#include "controls/ui.h"
#include "platform/node.h"
#include "spine_fixture.h"
#include "zones/deck.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

#include <functional>

namespace spine {
namespace {

// "shield" gives null here, as shield cards lie in a Shield of the shield zone; the orientation
// test relies on that null to look there.
Zone* ZoneNamed(const QString& name) {
    if (name == u"deck")
        return FunctionInstance::deck;
    if (name == u"hand")
        return FunctionInstance::hand;
    if (name == u"mana")
        return FunctionInstance::mana;
    if (name == u"graveyard")
        return FunctionInstance::graveyard;
    return nullptr;
}

struct LayoutCase {
    const char* name;
    const char* zone;
    int count;
    // Expected local positions of the cards named by index.
    std::vector<std::pair<int, QVector3D>> positions;
};

// Hand cards stand 1.8 apart and are centred: four of them begin at -1.5 * 1.8 = -2.7. A hand row
// holds 100, so card 100 starts again at -49.5 * 1.8 = -89.1 with the same z. Mana rows hold eight
// cards 2.6 apart, beginning at -3.5 * 2.6 = -9.1, and the next row lies 2.6 further along -z and
// starts at the left however few cards it has. Piles rise by 0.02 a card.
const LayoutCase layoutCases[] = {
    {"one hand card", "hand", 1, {{0, {0, 0, 0}}}},
    {"three hand cards", "hand", 3, {{0, {-1.8f, 0, 0}}, {1, {0, 0, 0}}, {2, {1.8f, 0, 0}}}},
    {"four hand cards",
     "hand",
     4,
     {{0, {-2.7f, 0, 0}}, {1, {-0.9f, 0, 0}}, {2, {0.9f, 0, 0}}, {3, {2.7f, 0, 0}}}},
    {"101 hand cards: the second row lies on the first",
     "hand",
     101,
     {{0, {-89.1f, 0, 0}}, {99, {89.1f, 0, 0}}, {100, {-89.1f, 0, 0}}}},
    {"nine mana cards",
     "mana",
     9,
     {{0, {-9.1f, 0, 0}}, {1, {-6.5f, 0, 0}}, {7, {9.1f, 0, 0}}, {8, {-9.1f, 0, -2.6f}}}},
    {"ten mana cards",
     "mana",
     10,
     {{0, {-9.1f, 0, 0}}, {7, {9.1f, 0, 0}}, {8, {-9.1f, 0, -2.6f}}, {9, {-6.5f, 0, -2.6f}}}},
    {"graveyard pile", "graveyard", 3, {{0, {0, 0, 0}}, {1, {0, 0.02f, 0}}, {2, {0, 0.04f, 0}}}},
    {"deck pile", "deck", 3, {{0, {0, 0, 0}}, {1, {0, 0.02f, 0}}, {2, {0, 0.04f, 0}}}},
};

TEST(SpineLayout, RowsAndPiles) {
    for (const LayoutCase& c : layoutCases) {
        SCOPED_TRACE(c.name);
        SpineTable table;
        // The deck case needs exactly count cards, because its pile is the deck itself. The others
        // get one more, so three hand cards come from a deck of four and one stays behind.
        table.Open(NumberedDeck(c.count + (QLatin1String(c.zone) == u"deck" ? 0 : 1)), 0, 0);
        Zone* zone = ZoneNamed(QLatin1String(c.zone));
        if (zone != FunctionInstance::deck)
            DrawInto(zone, c.count);
        // Guards the indexing below, since DrawInto may stop early without an error.
        ASSERT_EQ(zone->cards.size(), c.count);
        for (const auto& [index, position] : c.positions) {
            SCOPED_TRACE(index);
            EXPECT_TRUE(Near(LocalPosition(*zone->cards[index]), position));
            // Local positions mean something only under the right parent, so that is checked too.
            EXPECT_EQ(zone->cards[index]->cardObject.get()->parent(), zone->zone.get());
        }
    }
}

struct OrientationCase {
    const char* name;
    const char* zone;
    // Applied to the card that arrived last, before its zone lays out again.
    std::function<void(Card*)> change;
    // World directions after the change and the new layout, compared through Facing and Top.
    QVector3D facing;
    QVector3D top;
    bool label;
};

// A card whose node is not turned at all faces towardPlayer with its top up, which is how it
// stands in the hand.
const QVector3D up(0, 1, 0), down(0, -1, 0), towardPlayer(0, 0, -1), away(0, 0, 1), right(1, 0, 0);

// Sets just the flag; the card's node turns when its zone lays it out.
void Tap(Card* card) {
    card->isTapped = true;
}
void Flip(Card* card) {
    card->isFlipped = true;
}
void Keep(Card*) {}

// isFlipped depends on the zone: it turns a mana card face down but a shield card face up, and a
// hand card stays facing the player, upside down. In mana, tapping moves the top edge from away to
// right and flipping reverses the face alone, so the two combine to down and right. The deck
// expects its plain pose even with both flags set. The label does not simply follow the face, as a
// face-down mana card still shows it.
const OrientationCase orientationCases[] = {
    {"deck: face down, top toward the player", "deck", Keep, down, towardPlayer, false},
    {"deck clears the flags", "deck", [](Card* c) { Tap(c), Flip(c); }, down, towardPlayer, false},
    {"hand: upright, facing the player", "hand", Keep, towardPlayer, up, true},
    {"hand flipped: half round in its plane", "hand", Flip, towardPlayer, down, true},
    {"mana: face up, top away", "mana", Keep, up, away, true},
    {"mana tapped: a quarter round", "mana", Tap, up, right, true},
    {"mana flipped: face down", "mana", Flip, down, away, true},
    {"mana tapped and flipped", "mana", [](Card* c) { Tap(c), Flip(c); }, down, right, true},
    {"graveyard: face up", "graveyard", Keep, up, away, true},
    {"shield: face down, top away", "shield", Keep, down, away, false},
    {"shield flipped: reads like a face-up mana card", "shield", Flip, up, away, true},
};

// Cards go to the shield zone as a whole and not to a Shield, because a table opened without
// shields has none yet.
Zone* ArrivalZone(const QString& name) {
    return name == u"shield" ? FunctionInstance::shieldZone : ZoneNamed(name);
}

TEST(SpineOrientation, FaceAndTopEdgeOfEachZonesCards) {
    for (const OrientationCase& c : orientationCases) {
        SCOPED_TRACE(c.name);
        SpineTable table;
        table.Open(NumberedDeck(3), 0, 0);
        DrawInto(ArrivalZone(QLatin1String(c.zone)));
        Zone* zone = ZoneNamed(QLatin1String(c.zone));
        // The draw into the shield zone has just made the first shield, so index 0 is the one
        // holding the card.
        if (!zone)
            zone = FunctionInstance::shieldZone->shields[0];
        Card* card = zone->cards.last();
        c.change(card);
        // The flags were set directly on the card and not through a zone method, so the zone has
        // to lay out again to take them up.
        zone->DisplayCard();
        table.Frames(1);
        EXPECT_TRUE(Near(Facing(*card), c.facing));
        EXPECT_TRUE(Near(Top(*card), c.top));
        EXPECT_EQ(LabelShown(*card), c.label);
    }
}

// The orientation is the world's, whatever the zone node's own turn.
TEST_F(SpineTest, HandCardsFaceThePlayerUnderATurnedZoneNode) {
    table.Open(NumberedDeck(3), 0, 0);
    // Turned before the draw, so the cards are laid out under the turned node. A rotation set
    // relative to the parent would leave the faces 30 degrees off, about 0.5 in x. Top alone would
    // miss that, as a turn about y keeps up as it is.
    FunctionInstance::hand->zone.get()->SetLocalEulerAngles(QVector3D(0, 30, 0));
    DrawInto(FunctionInstance::hand, 2);
    for (const Card* card : std::as_const(FunctionInstance::hand->cards)) {
        EXPECT_TRUE(Near(Facing(*card), towardPlayer));
        EXPECT_TRUE(Near(Top(*card), up));
    }
}

TEST_F(SpineTest, OnlyTheGraveyardsTopCardShowsItsName) {
    table.Open(NumberedDeck(4), 0, 0);
    DrawInto(FunctionInstance::graveyard, 3);
    table.Frames(1);
    // A copy of the list, so the indexes still name the same three cards after one has left the
    // graveyard.
    const QList<Card*> pile = FunctionInstance::graveyard->cards;
    EXPECT_EQ((QList<bool>{LabelShown(*pile[0]), LabelShown(*pile[1]), LabelShown(*pile[2])}),
              (QList<bool>{false, false, true}));
    FunctionInstance::graveyard->Move(pile[2], FunctionInstance::hand);
    // No frame runs between the move and this check: the move itself has to give the new top card
    // its label.
    EXPECT_TRUE(LabelShown(*pile[1]));
    EXPECT_FALSE(LabelShown(*pile[0]));
}

struct TapCase {
    // A bit mask in which the bits 1, 2, 4, 8 and 16 count. 12 is 4 + 8 and taps; 33 is 1 + 32 and
    // 48 is 16 + 32, with one counting bit each, so they do not. -1 has every bit set and taps.
    qint32 color;
    bool tapped;
};

// Two or more of the five colour bits tap a card entering the mana zone.
const TapCase tapCases[] = {
    {0, false}, {1, false},  {16, false}, {3, true},  {12, true},
    {31, true}, {32, false}, {33, false}, {-1, true}, {48, false},
};

TEST_F(SpineTest, ManaTapsCardsOfTwoOrMoreColoursOnEntry) {
    QByteArray deck = "False\nFalse\n";
    for (const TapCase& c : tapCases)
        deck += "Mask " + QByteArray::number(c.color) + ',' + QByteArray::number(c.color) + ",1\n";
    table.Open(deck, 0, 0);
    Deck* source = FunctionInstance::deck;
    for (const TapCase& c : tapCases) {
        SCOPED_TRACE(c.color);
        Card* card = nullptr;
        // Opening shuffles the deck, so the card is looked up by its colour, which is different in
        // each case.
        for (Card* candidate : std::as_const(source->cards))
            if (candidate->color == c.color)
                card = candidate;
        ASSERT_NE(card, nullptr);
        source->Move(card, FunctionInstance::mana);
        EXPECT_EQ(card->isTapped, c.tapped);
        // The turn has to be there right after the move, without another layout call or frame.
        EXPECT_TRUE(Near(Top(*card), c.tapped ? right : away));
    }
}

TEST_F(SpineTest, ManaUntapsAllAndTapsSingleCardsInPlace) {
    // Gold has the colour bits 1 and 2 and enters tapped, while Plain has one bit and enters
    // untapped. Drawing all five gives mana both kinds.
    table.Open("False\nFalse\nGold,3,3\nPlain,1,2\n", 0, 0);
    DrawInto(FunctionInstance::mana, 5);
    Mana* mana = FunctionInstance::mana;
    const auto positions = [&] {
        QList<QVector3D> list;
        for (const Card* card : std::as_const(mana->cards))
            list << LocalPosition(*card);
        return list;
    };
    // Kept to show that tapping turns a card without shifting the row; the comparison below is
    // exact and not through Near.
    const QList<QVector3D> rows = positions();

    Card* plain = nullptr;
    for (Card* card : std::as_const(mana->cards))
        if (card->color == 1)
            plain = card;
    mana->DoubleClick(plain);
    EXPECT_TRUE(plain->isTapped);
    EXPECT_TRUE(Near(Top(*plain), right));
    EXPECT_EQ(positions(), rows);

    // Gold cards have to be untapped as well: the two-colour rule applies on entry and not
    // whenever the zone lays out.
    mana->AllUntap();
    for (const Card* card : std::as_const(mana->cards)) {
        EXPECT_FALSE(card->isTapped) << card->name.toStdString();
        EXPECT_TRUE(Near(Top(*card), away)) << card->name.toStdString();
    }

    // A gold card that leaves and comes back is tapped again.
    Card* gold = nullptr;
    for (Card* card : std::as_const(mana->cards))
        if (card->color == 3)
            gold = card;
    // A move into the same zone counts as leaving and entering, so the card goes to the end of the
    // list and the entry rule taps it.
    mana->Move(gold, mana);
    EXPECT_EQ(mana->cards.last(), gold);
    EXPECT_TRUE(gold->isTapped);
}

TEST_F(SpineTest, AMoveIntoTheSameZoneEndsOnTopUntappedAndUnflipped) {
    table.Open(NumberedDeck(6), 0, 0);
    for (Zone* zone : {static_cast<Zone*>(FunctionInstance::hand),
                       static_cast<Zone*>(FunctionInstance::graveyard)}) {
        DrawInto(zone, 2);
        Card* first = zone->cards.first();
        // Both flags are set by hand so that the checks below can tell a move that clears them
        // from one that leaves them alone.
        first->isTapped = first->isFlipped = true;
        zone->Move(first, zone);
        EXPECT_EQ(zone->cards.last(), first) << zone->zoneName.toStdString();
        EXPECT_FALSE(first->isTapped);
        EXPECT_FALSE(first->isFlipped);
        EXPECT_EQ(zone->cards.size(), 2);
    }
    Deck* deck = FunctionInstance::deck;
    // Two cards went to each of the two zones, so two of the six are left and the bottom card is
    // not also the top one.
    Card* bottom = deck->cards.first();
    deck->Move(bottom, deck);
    EXPECT_EQ(deck->cards.last(), bottom);
}

TEST_F(SpineTest, DoubleTouchesOfDeckHandAndGraveyard) {
    table.Open(NumberedDeck(6), 0, 0);
    Deck* deck = FunctionInstance::deck;
    Card* top = deck->cards.last();
    // The bottom card is passed on purpose: whichever card of the deck is touched, it is the top
    // one that goes to the hand.
    deck->DoubleClick(deck->cards.first());
    EXPECT_EQ(FunctionInstance::hand->cards, QList<Card*>{top});
    EXPECT_EQ(top->current, FunctionInstance::hand);

    DrawInto(FunctionInstance::graveyard);
    // A double touch in the hand or the graveyard changes nothing, so the facing is noted first
    // for comparison.
    const QVector3D handCard = Facing(*top);
    FunctionInstance::hand->DoubleClick(top);
    Card* grave = FunctionInstance::graveyard->cards[0];
    FunctionInstance::graveyard->DoubleClick(grave);
    EXPECT_TRUE(Near(Facing(*top), handCard));
    EXPECT_FALSE(top->isTapped || top->isFlipped || grave->isTapped || grave->isFlipped);
}

TEST_F(SpineTest, PutCardTopAndBottomTakeTheCardAloneOutOfItsZone) {
    table.Open(NumberedDeck(8), 0, 2);
    Deck* deck = FunctionInstance::deck;
    DrawInto(FunctionInstance::hand, 2);
    Card* handCard = FunctionInstance::hand->cards[0];
    // The card is still in the hand here; PutCardBottom takes it out of there itself, and the hand
    // must drop to one card.
    deck->PutCardBottom(handCard);
    EXPECT_EQ(deck->cards.first(), handCard);
    EXPECT_EQ(handCard->current, deck);
    EXPECT_EQ(FunctionInstance::hand->cards.size(), 1);
    // Without a card the call must still leave the bottom of the deck as it was.
    deck->DoubleClick(nullptr);
    EXPECT_EQ(deck->cards.first(), handCard);

    Shield* shield = FunctionInstance::shieldZone->shields[0];
    Card* under = FunctionInstance::hand->cards[0];
    // OverlayBottom is given a card that is already out of its zone, unlike PutCardTop and
    // PutCardBottom, so the test removes it first.
    FunctionInstance::hand->RemoveCard(under);
    shield->OverlayBottom(under);
    Card* shieldTop = shield->cards.last();
    // Face up in the shield, so that the check after PutCardTop shows the flag being cleared.
    shieldTop->isFlipped = true;
    deck->PutCardTop(shieldTop);
    EXPECT_EQ(deck->cards.last(), shieldTop);
    EXPECT_FALSE(shieldTop->isFlipped);
    EXPECT_EQ(shield->cards, QList<Card*>{under});
    // The shield keeps its place because one card is left in it.
    EXPECT_EQ(FunctionInstance::shieldZone->shields.size(), 2);
}

TEST(SpineShield, MovesWholeUnlessACardIsPickedSingly) {
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "single pick" : "whole shield");
        SpineTable table;
        table.Open(NumberedDeck(6), 0, 2);
        Shield* shield = FunctionInstance::shieldZone->shields[0];
        Card* bottom = shield->cards[0];
        // Drawing into a Shield adds to that pile, whereas drawing into the shield zone makes a
        // new shield.
        DrawInto(shield);
        Card* top = shield->cards.last();
        ASSERT_EQ(shield->cards, (QList<Card*>{bottom, top}));
        UI::selectSingle = single;
        shield->Move(top, FunctionInstance::graveyard);
        // Static, so it would carry over into later tests; it is put back before any check runs.
        UI::selectSingle = false;
        if (single) {
            EXPECT_EQ(FunctionInstance::graveyard->cards, QList<Card*>{top});
            EXPECT_EQ(shield->cards, QList<Card*>{bottom});
            EXPECT_EQ(FunctionInstance::shieldZone->shields.size(), 2);
        } else {
            // The picked card goes first and the rest follow, so the shield's lower card ends on
            // top of the graveyard. The emptied shield leaves the zone together with its label,
            // and this branch no longer uses the shield pointer.
            EXPECT_EQ(FunctionInstance::graveyard->cards, (QList<Card*>{top, bottom}));
            EXPECT_EQ(FunctionInstance::shieldZone->shields.size(), 1);
            EXPECT_EQ(FunctionInstance::shieldZone->labels().size(), 1);
            table.Frames(1);
            EXPECT_EQ(bottom->cardObject.get()->parent(), FunctionInstance::graveyard->zone.get());
        }
    }
}

TEST_F(SpineTest, ADoubleTouchTurnsAShieldCardOverAndBack) {
    table.Open(NumberedDeck(4), 0, 1);
    Shield* shield = FunctionInstance::shieldZone->shields[0];
    Card* card = shield->cards[0];
    table.Frames(1);
    EXPECT_FALSE(LabelShown(*card));
    // The label and the facing have to change within the call, as no frame runs before the checks.
    shield->DoubleClick(card);
    EXPECT_TRUE(card->isFlipped);
    EXPECT_TRUE(LabelShown(*card));
    EXPECT_TRUE(Near(Facing(*card), up));
    shield->DoubleClick(card);
    EXPECT_FALSE(LabelShown(*card));
    EXPECT_TRUE(Near(Facing(*card), down));

    // Laid out again, a face-up card lower in the pile shows no name.
    shield->DoubleClick(card);
    // The drawn card becomes the shield's top card, so the label of the face-up one has to go
    // although its flag is still set.
    DrawInto(shield);
    EXPECT_FALSE(LabelShown(*card));
}

} // namespace
} // namespace spine
