/*
 * Presses the special panel's commands as a player would and checks where the cards end up: their
 * order under the target card, their flags, and their place and turn on the table. The usual path
 * opens a table, touches a card to make it the target, calls RunCommand and then looks the pile up
 * from the target card, since a card in the hand has no pile before the command. Zones are read
 * through the static slots of FunctionInstance, so the looped tests build a new table for each
 * case.
 */
#include "battle/battle.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "controls/card_table.h"
#include "controls/ui.h"
#include "faces_fixture.h"
#include "play_fixture.h"
#include "special_fixture.h"
#include "zones/deck.h"
#include "zones/forbidden.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/mana.h"

#include <cmath>
#include <numbers>

namespace special {
namespace {

using play::PileOf;
using play::PlayTable;
using play::PutOnto;
using play::Shown;
using play::Summon;
using spine::NumberedDeck;

class SpecialTest : public ::testing::Test {
protected:
    PlayTable table;
};

Battle* battle() {
    return FunctionInstance::battle;
}

// The special panel opened, the command's list opened, the cards ticked and Select pressed.
void RunCommand(PlayTable& table, const char* button, const QList<Card*>& ticked) {
    table.Press(QStringLiteral("OtherButton/OpenSpecial"));
    table.Press(QString::fromLatin1(button));
    // A failed ASSERT returns from this helper alone and the calling test goes on. The list must
    // be open before Tick can find its rows.
    ASSERT_TRUE(Shown(QStringLiteral("CardTable/Select")));
    Tick(table, ticked);
    table.Press(QStringLiteral("CardTable/Select"));
}

// Combines several signs, because a command can stop halfway: when Select is pressed without a
// target card, the panel stays shown and the covers stay up.
bool CommandEnded() {
    return CoversDown() && !Shown(QStringLiteral("Special")) &&
           !Shown(QStringLiteral("CardTable")) && FunctionInstance::ui->targetCardList.isEmpty();
}

TEST_F(SpecialTest, HandEvolutionPutsTheTickedCardsUnderTheTargetLastTickedLowest) {
    table.Open(NumberedDeck(20), 3, 0);
    Card* target = FunctionInstance::hand->cards[0];
    Card* a = FunctionInstance::hand->cards[1];
    Card* b = FunctionInstance::hand->cards[2];
    a->isTapped = true;
    b->isFlipped = true;
    table.Touch(target);
    RunCommand(table, "SpecialButton/HandEvo", {a, b});
    Creature* pile = PileOf(target);
    ASSERT_NE(pile, nullptr);
    // A pile lists its cards from the lowest to the top one, so ticking a and then b gives b, a,
    // target.
    EXPECT_EQ(pile->cards, QList<Card*>({b, a, target}));
    for (const Card* card : {a, b}) {
        EXPECT_FALSE(card->isTapped) << card->name.toStdString();
        EXPECT_FALSE(card->isFlipped) << card->name.toStdString();
    }
    EXPECT_TRUE(FunctionInstance::hand->cards.isEmpty());
    EXPECT_FALSE(pile->isTapped);
    EXPECT_TRUE(CommandEnded());
}

struct TapCase {
    const char* name;
    // Else the target card waits in the hand.
    bool targetInPile;
    // Has a meaning only with targetInPile: the tap is a double click on the target's pile, and a
    // card in the hand has none.
    bool targetTapped;
    bool sourceTapped;
    bool endsTapped;
};

TEST(SpecialEvolution, ThePileEndsTappedWhenItOrAnyPickedPileWasAndIsTurnedOnce) {
    const TapCase cases[] = {
        {"hand target, tapped pile of two", false, false, true, true},
        {"hand target, untapped pile of two", false, false, false, false},
        {"tapped target pile, untapped pile", true, true, false, true},
        {"tapped target pile, tapped pile", true, true, true, true},
        {"untapped target pile, tapped pile", true, false, true, true},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(20), 1, 0);
        Card* target = c.targetInPile ? Summon()->cards[0] : FunctionInstance::hand->cards[0];
        if (c.targetTapped)
            PileOf(target)->DoubleClick(nullptr);
        Creature* source = Summon();
        // This card alone is ticked later, yet the card put onto its pile must come along: picking
        // one card moves the whole pile.
        Card* bottom = source->cards[0];
        // Taken before the source pile is double-clicked, so it is the untapped direction against
        // which the final turns are measured.
        const QVector3D untapped = spine::Top(*bottom);
        Card* top = PutOnto(source, false, true);
        if (c.sourceTapped)
            source->DoubleClick(nullptr);
        table.Touch(target);
        RunCommand(table, "SpecialButton/Evo", {bottom});
        Creature* pile = PileOf(target);
        ASSERT_NE(pile, nullptr);
        EXPECT_EQ(pile->cards, QList<Card*>({top, bottom, target}));
        EXPECT_FALSE(top->isTapped);
        // The emptied source pile must leave the battle zone's list. The pointer is just compared,
        // not followed, since the pile itself may be gone.
        EXPECT_FALSE(battle()->creatures.contains(source));
        EXPECT_EQ(pile->isTapped, c.endsTapped);
        // Every card shows the pile's turn alone: a quarter when it is tapped.
        for (const Card* card : pile->cards) {
            SCOPED_TRACE(card->name.toStdString());
            // A quarter turn gives a dot product of 0. If the turns of two tapped piles added up,
            // the half turn would give -1.
            if (c.endsTapped)
                EXPECT_NEAR(QVector3D::dotProduct(spine::Top(*card), untapped), 0, 1e-4);
            else
                EXPECT_TRUE(spine::Near(spine::Top(*card), untapped));
        }
        EXPECT_TRUE(CommandEnded());
    }
}

// Angles are in degrees and describe the cards below the top one: card i sits at firstAngle + step
// * i and is turned by firstTurn + step * i per run. With {5, 45, 135, 90} the four lower cards
// sit at 45, 135, 225 and 315 degrees and are turned by 135, 225, 315 and 405.
struct RingCase {
    qsizetype cards;
    float firstAngle;
    float firstTurn;
    float step;
};

// The ring expected of card i after `runs` gate commands: its offset from its stacked place
// and its turn about its own z axis, as the angle its top edge makes with the top card's.
void ExpectRing(const Creature& pile, const RingCase& ring, int runs) {
    const Card* topCard = pile.cards.last();
    EXPECT_TRUE(spine::Near(spine::LocalPosition(*topCard),
                            QVector3D(0, 0.02f * float(ring.cards - 1), 0)));
    const QVector3D topEdge = spine::Top(*topCard);
    for (qsizetype i = 0; i + 1 < ring.cards; ++i) {
        SCOPED_TRACE(i);
        const Card& card = *pile.cards[i];
        const double theta = (ring.firstAngle + ring.step * double(i)) * std::numbers::pi / 180;
        const double turn =
            (ring.firstTurn + ring.step * double(i)) * runs * std::numbers::pi / 180;
        // The shift adds up over the runs while its direction stays. For card 1 of five, theta is
        // 135 degrees: one run moves it by about (-0.265, 0, 0.265), and a second brings the
        // distance from 0.375 to 0.75.
        const QVector3D offset = runs * 0.375f * QVector3D(std::cos(theta), 0, std::sin(theta));
        EXPECT_TRUE(spine::Near(spine::LocalPosition(card), QVector3D(0, 0.02f * i, 0) + offset));
        EXPECT_TRUE(spine::Near(spine::Facing(card), spine::Facing(*topCard)));
        const QVector3D axis = -spine::Facing(card);
        const QVector3D edge = spine::Top(card);
        // The cosine cannot tell a turn from its opposite, so the cross product along the axis
        // checks the sine too. Turns of 135 and 225 degrees share the cosine -0.707 but have the
        // sines 0.707 and -0.707.
        EXPECT_NEAR(QVector3D::dotProduct(edge, topEdge), std::cos(turn), 1e-4);
        EXPECT_NEAR(QVector3D::dotProduct(QVector3D::crossProduct(topEdge, edge), axis),
                    std::sin(turn), 1e-4);
    }
}

TEST(SpecialGate, FiveOrSevenCardsLieInARingAroundTheTopCardAndASecondRunAddsAgain) {
    const RingCase rings[] = {{5, 45, 135, 90}, {7, 0, 90, 60}};
    for (const RingCase& ring : rings) {
        SCOPED_TRACE(ring.cards);
        PlayTable table;
        table.Open(NumberedDeck(20), 0, 0);
        Card* target = Summon()->cards[0];
        QList<Card*> graveyard;
        for (qsizetype i = 0; i + 1 < ring.cards; ++i)
            graveyard << Deal(FunctionInstance::graveyard);
        table.Touch(target);
        RunCommand(table, "SpecialButton/Mugetu", graveyard);
        Creature* pile = PileOf(target);
        ASSERT_EQ(pile->cards.size(), ring.cards);
        QList<Card*> expected(graveyard.rbegin(), graveyard.rend());
        expected << target;
        EXPECT_EQ(pile->cards, expected);
        ExpectRing(*pile, ring, 1);
        EXPECT_TRUE(CommandEnded());
        // No card is touched before this run, so it works on the target card left from the first.
        // With nothing ticked the pile keeps its cards, and those below the top are shifted and
        // turned by the same amount again.
        RunCommand(table, "SpecialButton/Mugetu", {});
        ExpectRing(*pile, ring, 2);
    }
}

TEST_F(SpecialTest, AGateOfSixCardsStaysStacked) {
    table.Open(NumberedDeck(20), 0, 0);
    Card* target = Summon()->cards[0];
    QList<Card*> graveyard;
    for (int i = 0; i < 5; ++i)
        graveyard << Deal(FunctionInstance::graveyard);
    table.Touch(target);
    RunCommand(table, "SpecialButton/Mugetu", graveyard);
    const Creature* pile = PileOf(target);
    ASSERT_EQ(pile->cards.size(), 6);
    // Five dealt cards and the target make six, a count between the two that form a ring. No card
    // may be shifted sideways or turned against the target.
    for (qsizetype i = 0; i < 6; ++i) {
        EXPECT_TRUE(spine::Near(spine::LocalPosition(*pile->cards[i]), QVector3D(0, 0.02f * i, 0)));
        EXPECT_TRUE(spine::Near(spine::Top(*pile->cards[i]), spine::Top(*target)));
    }
}

struct FlagCase {
    const char* name;
    const char* button;
    // The picked card's zone: the mana zone, or the seal on another pile.
    bool fromMana;
    bool keepsFlags;
};

TEST(SpecialCommands, TheGateKeepsTheCardsFlagsAndTheEvolutionsClearThem) {
    const FlagCase cases[] = {
        {"gate, a seal", "SpecialButton/Mugetu", false, true},
        {"mana evolution, a tapped mana card", "SpecialButton/ManaEvo", true, false},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(20), 1, 0);
        Card* picked = nullptr;
        if (c.fromMana) {
            // Nothing in this test taps the mana card directly. Colour 5 has two bits set, and it
            // is given before the deal because the ASSERT below expects the card to arrive in the
            // mana zone tapped.
            FunctionInstance::deck->cards.last()->color = 5;
            picked = Deal(FunctionInstance::mana);
            picked->isFlipped = true;
        } else {
            picked = PutOnto(Summon(), true, true);
        }
        ASSERT_TRUE(picked->isTapped);
        Card* target = FunctionInstance::hand->cards[0];
        table.Touch(target);
        RunCommand(table, c.button, {picked});
        ASSERT_EQ(picked->current, PileOf(target));
        EXPECT_EQ(picked->isTapped, c.keepsFlags);
        EXPECT_EQ(picked->isFlipped, c.keepsFlags);
        EXPECT_FALSE(PileOf(target)->isTapped) << "no command of a zone taps";
    }
}

TEST(SpecialCommands, SelectWithNothingTickedStillPutsAHandTargetOntoTheBattleZone) {
    const char* buttons[] = {"SpecialButton/Evo", "SpecialButton/ManaEvo", "SpecialButton/GraveEvo",
                             "SpecialButton/HandEvo", "SpecialButton/Mugetu"};
    for (const char* button : buttons) {
        SCOPED_TRACE(button);
        PlayTable table;
        table.Open(NumberedDeck(20), 2, 0);
        Card* target = FunctionInstance::hand->cards[0];
        table.Touch(target);
        RunCommand(table, button, {});
        ASSERT_NE(PileOf(target), nullptr);
        EXPECT_EQ(PileOf(target)->cards, QList<Card*>{target});
        EXPECT_EQ(FunctionInstance::hand->cards.size(), 1);
        EXPECT_TRUE(CommandEnded());
    }
}

TEST_F(SpecialTest, WithoutATargetCardTheListOpensSelectMovesNothingAndTheCoversStay) {
    table.Open(NumberedDeck(20), 0, 0);
    Creature* first = Summon();
    Creature* sealed = Summon();
    PutOnto(sealed, true, true);
    Creature* third = Summon();
    table.Press(QStringLiteral("OtherButton/OpenSpecial"));
    table.Press(QStringLiteral("SpecialButton/Evo"));
    // The pile carrying a seal is not offered, so of the three piles the list shows the first and
    // the third.
    EXPECT_EQ(play::RowLabels(), QStringList({first->Name(), third->Name()}));
    Tick(table, {first->cards[0]});
    table.Press(QStringLiteral("CardTable/Select"));
    EXPECT_EQ(battle()->creatures, QList<Creature*>({first, sealed, third}));
    EXPECT_EQ(first->cards.size(), 1);
    EXPECT_TRUE(CoversUp());
    EXPECT_TRUE(Shown(QStringLiteral("Special")));
    table.Press(QStringLiteral("Special/Close"));
    EXPECT_TRUE(CoversDown());
    EXPECT_FALSE(Shown(QStringLiteral("Special")));
}

TEST_F(SpecialTest, AForbiddenCardThatCannotEnterTheBattleZoneEndsTheCommandMovingNothing) {
    // The deck text loses its first twelve characters, the length of two lines "False" with their
    // line ends, before DeckFile builds a file from the rest.
    table.Open(faces::DeckFile(NumberedDeck(20).mid(12), false, true), 2, 0);
    Card* special = FunctionInstance::forbidden->pulse->main;
    Card* handCard = FunctionInstance::hand->cards[0];
    table.Touch(special);
    // Confirms that the touch made the forbidden card the target. Otherwise the run below would
    // test the case without a target, where nothing moves either.
    ASSERT_EQ(FunctionInstance::ui->targetCard, special);
    RunCommand(table, "SpecialButton/HandEvo", {handCard});
    EXPECT_EQ(special->current, FunctionInstance::forbidden);
    EXPECT_EQ(handCard->current, FunctionInstance::hand);
    EXPECT_TRUE(battle()->creatures.isEmpty());
    EXPECT_TRUE(CommandEnded());
}

// The list leaves out the target card of its opening; Select works for the target card of
// its own moment, which may then be one of the ticked cards.
TEST_F(SpecialTest, TheCallbackTakesTheTargetCardOfTheMomentSelectIsPressed) {
    table.Open(NumberedDeck(20), 3, 0);
    Card* first = FunctionInstance::hand->cards[0];
    Card* second = FunctionInstance::hand->cards[1];
    Card* third = FunctionInstance::hand->cards[2];
    table.Touch(first);
    table.Press(QStringLiteral("OtherButton/OpenSpecial"));
    table.Press(QStringLiteral("SpecialButton/HandEvo"));
    QList<Card*> rows;
    for (const CardTable::Content& row : std::as_const(CardTable::contents))
        rows << row.card;
    EXPECT_EQ(rows, QList<Card*>({second, third}));
    // The open list is not built again, so second is still one of its rows while it becomes the
    // target card.
    table.Touch(second);
    Tick(table, {second, third});
    table.Press(QStringLiteral("CardTable/Select"));
    ASSERT_NE(PileOf(second), nullptr);
    // Second was ticked and is the target, yet it appears once, as the top card. The count of 20
    // below catches a card lost or listed twice.
    EXPECT_EQ(PileOf(second)->cards, QList<Card*>({third, second}));
    EXPECT_EQ(first->current, FunctionInstance::hand);
    EXPECT_EQ(CardsOnTable(), 20);
}

} // namespace
} // namespace special
