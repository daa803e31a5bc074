/*
 * Checks how multi-face cards keep to the hyperdimension zone: read from a deck file they lie
 * there in rows of four, refuse to go to the hand, mana, graveyard, deck or shields, and become a
 * pile in the battle zone, from which they come back. The tests pick cards from the zone's list by
 * index and read the results from the zones FunctionInstance points to. Two case tables hold
 * callables that run one after another on one table, so a case starts from the card order the case
 * before it left.
 */
#include "battle/battle.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "controls/reset.h"
#include "controls/ui.h"
#include "faces_fixture.h"
#include "platform/node.h"
#include "zones/deck.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/hyperdimension.h"
#include "zones/hyperdimension_card.h"
#include "zones/mana.h"
#include "zones/shield_zone.h"

#include <functional>

namespace faces {
namespace {

using spine::Near;
using spine::SpineTest;

// The last field of a line is the number of copies: three of the two-faced card at indices 0 to 2
// and two of the three-faced one at 3 and 4. The counts and indices in the tests rest on this.
const QByteArray twoKinds = "Two,1,Two B,2,3\nThree,4,Three B,8,Three C,16,2\n";

class FacesZone : public SpineTest {
protected:
    // The numbered deck is a whole deck file; mid(12) cuts its two header lines, "False" twice
    // with line ends, so that its card lines can follow the given ones under a single header. With
    // no shields or hand cards asked for, the ordinary cards stay in the deck.
    void Open(const QByteArray& lines = twoKinds, int deckCards = 10) {
        table.Open(DeckFile(lines + spine::NumberedDeck(deckCards).mid(12)), 0, 0);
        table.Frames(1);
    }
    static QList<Card*> Row() { return FunctionInstance::hyperdimension->cards; }
};

TEST_F(FacesZone, LoadedCardsLieFaceUpInRowsOfFourWithTheirLabels) {
    Open();
    const QList<Card*> cards = Row();
    ASSERT_EQ(cards.size(), 5);
    // The columns are 1.85 apart and centred on the zone, so the first is at -1.5 * 1.85 = -2.775
    // and the fourth at +2.775. The fifth card opens a second row, 2.6 down the z axis.
    const QVector3D positions[] = {
        {-2.775f, 0, 0}, {-0.925f, 0, 0}, {0.925f, 0, 0}, {2.775f, 0, 0}, {-2.775f, 0, -2.6f}};
    for (int i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(spine::LocalPosition(*cards[i]), positions[i]));
        EXPECT_TRUE(Near(spine::Facing(*cards[i]), QVector3D(0, 1, 0)));
        EXPECT_TRUE(Near(spine::Top(*cards[i]), QVector3D(0, 0, 1)));
        EXPECT_TRUE(spine::LabelShown(*cards[i]));
        EXPECT_EQ(cards[i]->current, FunctionInstance::hyperdimension);
        EXPECT_EQ(cards[i]->cardObject.get()->name(), u"hyperdimensionCard");
    }
    EXPECT_EQ(spine::Names(cards), (QStringList{"Two", "Two", "Two", "Three", "Three"}));
    EXPECT_EQ(FunctionInstance::deck->cards.size(), 10);
}

// Through the real touch handlers; the next face's handler takes the touches after a turn.
TEST_F(FacesZone, DoubleTouchShowsTheNextFaceInPlace) {
    Open();
    // Index 3 is the first three-faced card, so three double touches go from face 0 to 1, to 2 and
    // round to 0 again.
    HyperdimensionCard* card = MultiFace(3);
    const QVector3D place = spine::LocalPosition(*card);
    for (const int expected : {1, 2, 0}) {
        SCOPED_TRACE(expected);
        DoubleTouch(table, *card);
        EXPECT_EQ(card->faceNum, expected);
        EXPECT_EQ(card->name, card->names[expected]);
        EXPECT_EQ(Row().indexOf(card), 3);
        EXPECT_TRUE(Near(spine::LocalPosition(*card), place));
    }
    EXPECT_EQ(FunctionInstance::ui->targetCard, card);
}

struct MoveCase {
    const char* name;
    // Looks its zone up when the case runs. The case table is built at program start, before a
    // test has opened a table for FunctionInstance to point into.
    std::function<void(Card*)> send;
    bool leavesItsPlace; // taken out and added again at the end of the zone
};

// Leaves the decision to the zone that holds the card now. For a card in battle that is its
// Creature pile, not the battle zone itself, so the same call tests both ways out.
void MoveTo(Card* card, Zone* destination) {
    card->current->Move(card, destination);
}

const MoveCase moveCases[] = {
    {"to the hand", [](Card* c) { MoveTo(c, FunctionInstance::hand); }, false},
    {"to the mana zone", [](Card* c) { MoveTo(c, FunctionInstance::mana); }, false},
    {"to the graveyard", [](Card* c) { MoveTo(c, FunctionInstance::graveyard); }, false},
    {"to the deck", [](Card* c) { MoveTo(c, FunctionInstance::deck); }, false},
    {"to the shields", [](Card* c) { MoveTo(c, FunctionInstance::shieldZone); }, false},
    {"onto the deck", [](Card* c) { FunctionInstance::deck->PutCardTop(c); }, true},
    {"under the deck", [](Card* c) { FunctionInstance::deck->PutCardBottom(c); }, true},
};

TEST_F(FacesZone, SentAnywhereButTheBattleZoneItStaysInTheZone) {
    Open();
    for (const MoveCase& c : moveCases) {
        SCOPED_TRACE(c.name);
        Card* card = Row()[1];
        // The flags show which path was taken: a refused Move leaves them set, while a card taken
        // out and added again comes back with both cleared.
        card->isTapped = card->isFlipped = true;
        const QList<Card*> before = Row();
        c.send(card);
        QList<Card*> expected = before;
        // From a b c d e, putting b onto the deck gives a c d e b; the next case then takes c and
        // gives a d e b c.
        if (c.leavesItsPlace)
            expected.move(1, expected.size() - 1);
        EXPECT_EQ(Row(), expected);
        EXPECT_EQ(card->current, FunctionInstance::hyperdimension);
        EXPECT_EQ(card->cardObject.get()->parent(), FunctionInstance::hyperdimension->zone.get());
        EXPECT_EQ(card->isTapped || card->isFlipped, !c.leavesItsPlace);
        card->isTapped = card->isFlipped = false;
        // The deck must still count ten after PutCardTop and PutCardBottom too, or the card would
        // be listed in two zones at once.
        EXPECT_EQ(FunctionInstance::deck->cards.size(), 10);
        EXPECT_TRUE(FunctionInstance::hand->cards.isEmpty());
        EXPECT_TRUE(FunctionInstance::shieldZone->shields.isEmpty());
    }
}

TEST_F(FacesZone, IntoTheBattleZoneItBecomesAPile) {
    Open();
    Card* card = Row()[3];
    MoveTo(card, FunctionInstance::battle);
    EXPECT_EQ(Row().size(), 4);
    EXPECT_FALSE(Row().contains(card));
    ASSERT_EQ(FunctionInstance::battle->creatures.size(), 1);
    Creature* pile = FunctionInstance::battle->creatures[0];
    EXPECT_EQ(pile->cards, QList<Card*>{card});
    EXPECT_EQ(card->current, pile);
    EXPECT_EQ(pile->Name(), u"Three");
}

struct ReturnCase {
    const char* name;
    // A callable for the same reason as MoveCase::send: the zone pointer has to be read after the
    // table is opened.
    std::function<Zone*()> destination;
};

const ReturnCase returnCases[] = {
    {"graveyard", [] { return FunctionInstance::graveyard; }},
    {"hand", [] { return FunctionInstance::hand; }},
    {"mana", [] { return FunctionInstance::mana; }},
    {"deck", [] { return FunctionInstance::deck; }},
    {"shields", [] { return FunctionInstance::shieldZone; }},
};

// Tapped, its card flagged and showing its second face, the pile goes; the card comes back
// at the end of the zone, untapped and unflipped, still on that face. Each case takes the
// first card, which the case before has sent to the end.
TEST_F(FacesZone, LeavingTheBattleZoneItComesBackShowingItsFace) {
    Open();
    for (const ReturnCase& c : returnCases) {
        SCOPED_TRACE(c.name);
        // Five cases use up five cards, each starting on face 0 and coming back on face 1. A sixth
        // case would meet the first card again, already turned, and the expected face would no
        // longer be 1.
        HyperdimensionCard* card = MultiFace(0);
        MoveTo(card, FunctionInstance::battle);
        card->Awake();
        Creature* pile = FunctionInstance::battle->creatures[0];
        pile->DoubleClick(nullptr);
        card->isTapped = true;
        // Runs the pile's Move. Whichever destination is asked for, the card must land in the
        // hyperdimension, and the emptied pile must go, so that creatures[0] is the new pile in
        // the next case.
        MoveTo(card, c.destination());
        EXPECT_TRUE(FunctionInstance::battle->creatures.isEmpty());
        EXPECT_EQ(Row().last(), card);
        EXPECT_EQ(Row().size(), 5);
        EXPECT_EQ(card->current, FunctionInstance::hyperdimension);
        EXPECT_FALSE(card->isTapped);
        EXPECT_FALSE(card->isFlipped);
        EXPECT_EQ(card->faceNum, 1);
        EXPECT_EQ(card->name, card->names[1]);
        // The list, flags and face are settled as soon as the move returns; the node's parent and
        // pose are read after a frame.
        table.Frames(1);
        EXPECT_EQ(card->cardObject.get()->parent(), FunctionInstance::hyperdimension->zone.get());
        EXPECT_TRUE(Near(spine::Facing(*card), QVector3D(0, 1, 0)));
        EXPECT_TRUE(Near(spine::Top(*card), QVector3D(0, 0, 1)));
    }
}

// The reset takes the cards in play back here and leaves the others as they are.
TEST_F(FacesZone, TheResetBringsThemBackFromTheBattleZoneOnTheirFaces) {
    Open();
    // Both cards are looked up before the first move, because index 4 is gone once the row has
    // shrunk to four.
    HyperdimensionCard* played = MultiFace(4);
    HyperdimensionCard* waiting = MultiFace(0);
    MoveTo(played, FunctionInstance::battle);
    played->Flip();
    waiting->Flip();
    Reset::ResetCard();
    table.Frames(1);
    EXPECT_TRUE(FunctionInstance::battle->creatures.isEmpty());
    EXPECT_EQ(Row().size(), 5);
    EXPECT_EQ(Row().last(), played);
    EXPECT_EQ(played->faceNum, 1);
    EXPECT_EQ(waiting->faceNum, 1);
    EXPECT_EQ(FunctionInstance::deck->cards.size(), 10);
}

} // namespace
} // namespace faces
