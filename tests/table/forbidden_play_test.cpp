/*
 * Plays with both forbidden layouts on the table: seals go out by double touch or Move, special
 * cards refuse both, and a reset takes the layouts down or deals them again. The fixture deals
 * from a deck file with both flags set, so the layouts come from the normal start of a game.
 * Expected counts follow from 40 deck cards, of which ten become seals, five shields and five the
 * hand. References to nodes are copied before a reset, because the layouts that hold them are gone
 * afterwards.
 */
#include "cards/card.h"
#include "cards/function_instance.h"
#include "controls/reset.h"
#include "controls/ui.h"
#include "faces_fixture.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui_element.h"
#include "zones/deck.h"
#include "zones/forbidden.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

namespace forbidden {
namespace {

using spine::Near;

Forbidden& Zone() {
    return *FunctionInstance::forbidden;
}

// Reads the container directly, so it has to exist; it stays in place when the layouts are taken
// down.
int LabelCount() {
    return platform::Engine::Get().ui().Find(QStringLiteral("Canvas/Forbidden"))->childCount();
}

// Lets a test compare places before and after a touch, in list order.
QList<QVector3D> Positions(const QList<Card*>& cards) {
    QList<QVector3D> positions;
    for (const Card* card : cards)
        positions << spine::LocalPosition(*card);
    return positions;
}

// Both layouts from 40 cards, 5 shields and 5 hand cards: 20 cards left in the deck.
class ForbiddenPlay : public spine::SpineTest {
protected:
    void SetUp() override {
        table.Open(faces::DeckFile(spine::NumberedDeck(40).mid(12), true, true), 5, 5);
        table.Frames(1);
    }
};

TEST_F(ForbiddenPlay, ADoubleTouchedSealGoesToTheGraveyardAndTheOthersStay) {
    // Index 1 lies inside both lists, so a removal that closed the gap by moving later seals would
    // show up in the positions.
    for (QList<Card*>* seals : {&Zone().pulse->seal, &Zone().star->seal}) {
        Card* seal = (*seals)[1];
        // Set so that the checks below prove the flags are cleared on the way to the graveyard,
        // not merely that they were clear before.
        seal->isTapped = seal->isFlipped = true;
        QList<Card*> rest = *seals;
        rest.removeAt(1);
        const QList<QVector3D> places = Positions(rest);

        faces::DoubleTouch(table, *seal);
        EXPECT_EQ(*seals, rest);
        EXPECT_EQ(Positions(*seals), places);
        EXPECT_EQ(FunctionInstance::graveyard->cards.last(), seal);
        EXPECT_EQ(seal->current, FunctionInstance::graveyard);
        EXPECT_FALSE(seal->isTapped);
        EXPECT_FALSE(seal->isFlipped);
        EXPECT_TRUE(Near(spine::Facing(*seal), QVector3D(0, 1, 0)));
    }
    EXPECT_EQ(FunctionInstance::graveyard->cards.size(), 2);
}

// A double touch or a move on the special cards changes nothing; a move of a seal works.
TEST_F(ForbiddenPlay, OnlySealsMove) {
    // A copy, so prepending the pulse card makes a list of six without touching the star's own
    // list.
    QList<Card*> specials = Zone().star->main;
    specials.prepend(Zone().pulse->main);
    for (Card* special : specials) {
        faces::DoubleTouch(table, *special);
        Zone().Move(special, FunctionInstance::hand);
        EXPECT_EQ(special->current, &Zone());
        // The double touch still selects the special card, even though nothing moves.
        EXPECT_EQ(FunctionInstance::ui->targetCard, special);
    }
    EXPECT_TRUE(FunctionInstance::graveyard->cards.isEmpty());
    EXPECT_EQ(FunctionInstance::hand->cards.size(), 5);
    EXPECT_EQ(Zone().pulse->main->cardObject.get()->parent(), Zone().pulse->trs.get());

    Card* seal = Zone().pulse->seal[0];
    Zone().Move(seal, FunctionInstance::hand);
    EXPECT_EQ(FunctionInstance::hand->cards.last(), seal);
    EXPECT_EQ(Zone().pulse->seal.size(), 5);
    // The zone takes no cards in: a seal that has left can't be added back, and it keeps the hand
    // as its current zone.
    Zone().AddCard(seal);
    EXPECT_EQ(seal->current, FunctionInstance::hand);
}

// Only the seals still here go back to the deck, in the order of their lists, pulse first;
// the layouts go, and so do their special cards once the frame ends.
TEST_F(ForbiddenPlay, TakingTheLayoutsDownReturnsTheRemainingSeals) {
    Zone().DoubleClick(Zone().pulse->seal[0]);
    // The list has already closed up, so this is the seal that was at index 3 at first. With one
    // star seal gone as well, 4 + 3 = 7 remain.
    Zone().DoubleClick(Zone().pulse->seal[2]);
    Zone().DoubleClick(Zone().star->seal[3]);
    const QList<Card*> remaining = Zone().pulse->seal + Zone().star->seal;
    ASSERT_EQ(remaining.size(), 7);
    // Held as references that turn false once their node is destroyed. The layouts can't be asked
    // after Reset, as their optionals are then empty.
    const platform::NodeRef pulseNode = Zone().pulse->trs;
    const platform::NodeRef starNode = Zone().star->trs;
    const platform::NodeRef pulseCard = Zone().pulse->main->cardObject;
    // Makes the pulse card the UI's target, so that Reset has a selection to clear; otherwise the
    // target would be left on a card about to be destroyed.
    faces::DoubleTouch(table, *Zone().pulse->main);
    ASSERT_EQ(FunctionInstance::ui->targetCard, Zone().pulse->main);

    Zone().Reset();
    EXPECT_FALSE(Zone().pulse.has_value());
    EXPECT_FALSE(Zone().star.has_value());
    // The deck held 20 cards, so the seals returned start at index 20, on top of the others.
    EXPECT_EQ(FunctionInstance::deck->cards.mid(20), remaining);
    for (const Card* card : remaining)
        EXPECT_EQ(card->current, FunctionInstance::deck);
    EXPECT_EQ(FunctionInstance::graveyard->cards.size(), 3);
    EXPECT_EQ(FunctionInstance::ui->targetCard, nullptr);
    table.Frames(1);
    EXPECT_FALSE(pulseNode);
    EXPECT_FALSE(starNode);
    EXPECT_FALSE(pulseCard);
    // The six labels outlive the layouts; the next layouts use them again instead of adding more.
    EXPECT_EQ(LabelCount(), 6);

    // A second call finds no layouts and must not return the seals twice: 20 + 7 = 27 stays.
    Zone().Reset();
    EXPECT_EQ(FunctionInstance::deck->cards.size(), 27);
}

TEST_F(ForbiddenPlay, TheTableResetLaysOutAgainWithNewSpecialCardsAndNoNewLabels) {
    Zone().DoubleClick(Zone().pulse->seal[4]);
    Zone().DoubleClick(Zone().star->seal[0]);
    const platform::NodeRef oldPulse = Zone().pulse->main->cardObject;
    const platform::NodeRef oldPart = Zone().star->main[2]->cardObject;
    // Repeated so that anything left behind by one reset, such as an extra label or node, would
    // add up and show.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Reset::ResetCard();
        table.Frames(1);
        ASSERT_TRUE(Zone().pulse && Zone().star);
        EXPECT_EQ(Zone().pulse->seal.size(), 6);
        EXPECT_EQ(Zone().star->seal.size(), 4);
        EXPECT_TRUE(Zone().pulse->main->cardObject);
        EXPECT_EQ(Zone().star->main.size(), 5);
        EXPECT_FALSE(oldPulse);
        EXPECT_FALSE(oldPart);
        EXPECT_EQ(spine::Names(FunctionInstance::graveyard->cards), QStringList{});
        // Comes out at 20 only if the two seals sent to the graveyard were dealt again: 40 - 10
        // seals - 5 shields - 5 hand cards.
        EXPECT_EQ(FunctionInstance::deck->cards.size(), 20);
        EXPECT_EQ(LabelCount(), 6);
        EXPECT_EQ(faces::NodesNamed(QStringLiteral("pulse")), 1);
        EXPECT_EQ(faces::NodesNamed(QStringLiteral("star")), 1);
    }
}

// Put on the deck, the pulse card is an ordinary card of the deck from then on: the reset
// leaves it be, and the next layouts may take it as a seal.
TEST_F(ForbiddenPlay, ASpecialCardCarriedAwayBelongsToItsNewZone) {
    Card* pulseCard = Zone().pulse->main;
    FunctionInstance::deck->PutCardTop(pulseCard);
    EXPECT_EQ(FunctionInstance::deck->cards.last(), pulseCard);
    Reset::ResetCard();
    table.Frames(1);
    EXPECT_TRUE(pulseCard->cardObject);
    EXPECT_NE(Zone().pulse->main, pulseCard);
    // The shuffle may put the carried card anywhere, so each place it can reach is searched.
    // Shields are counted separately because each one has its own card list.
    const QList<Card*> all = FunctionInstance::deck->cards + FunctionInstance::hand->cards +
                             Zone().pulse->seal + Zone().star->seal;
    int shieldCards = 0;
    bool inShield = false;
    for (const Shield* shield : std::as_const(FunctionInstance::shieldZone->shields)) {
        shieldCards += int(shield->cards.size());
        inShield = inShield || shield->cards.contains(pulseCard);
    }
    // The 40 cards of the file and the old pulse card, which now counts as a deck card.
    EXPECT_EQ(all.size() + shieldCards, 41);
    EXPECT_TRUE(all.contains(pulseCard) || inShield);
}

TEST_F(ForbiddenPlay, WithoutLayoutsTheResetDoesNothing) {
    // Takes the fixture's layouts down first; the deck is noted only after this, since the seals
    // return to it here.
    Zone().Reset();
    const QList<Card*> deck = FunctionInstance::deck->cards;
    Zone().Reset();
    EXPECT_EQ(FunctionInstance::deck->cards, deck);
    // Calls with a card the zone doesn't hold, or with null, must leave the deck as it is, in
    // order as well as in number.
    Zone().RemoveCard(deck.first());
    Zone().Move(deck.first(), FunctionInstance::hand);
    Zone().DoubleClick(nullptr);
    EXPECT_EQ(FunctionInstance::deck->cards, deck);
}

} // namespace
} // namespace forbidden
