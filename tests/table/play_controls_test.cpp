/*
 * Drives the move and command buttons of an open play table and then reads the zones, the
 * selection and the shown panels through the FunctionInstance and UI statics. A typical test opens
 * a table with a deck, a hand size and a shield count, deals cards off the deck, touches one to
 * make it the target and presses a button by its element path. Tests that loop over cases build a
 * new PlayTable for each one, because the zones and the single-pick flag are shared statics. The
 * end of the deck's list is its top, so last() is the top card and first() the bottom one.
 */
#include "battle/battle.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "controls/ui.h"
#include "platform/button.h"
#include "platform/ui_element.h"
#include "play_fixture.h"
#include "zones/deck.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/hyperdimension.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

#include <functional>

namespace play {
namespace {

using spine::NumberedDeck;

// Pile is a card inside a creature on the battle zone and Shield a card inside a shield. For these
// two the card's direct holder is that group and not the zone it was dealt to.
enum class Source { Deck, Hand, Mana, Graveyard, Pile, Shield, Hyperdimension };

struct SourceCase {
    const char* name;
    Source source;
};

const SourceCase sources[] = {
    {"deck", Source::Deck},
    {"hand", Source::Hand},
    {"mana", Source::Mana},
    {"graveyard", Source::Graveyard},
    {"creature pile", Source::Pile},
    {"shield", Source::Shield},
    {"hyperdimension zone", Source::Hyperdimension},
};

// Twenty plain cards and one two-face card, which waits in the hyperdimension zone.
const QByteArray deckWithMultiFace = NumberedDeck(20) + "Front,2,Back,4,1\n";

// Gives a card that lies in the asked kind of zone, dealing the deck's top card there first where
// needed. It needs an open table whose deck is not empty and, for Hyperdimension, a deck list with
// a multi-face card, since first() and last() must not be called on an empty list.
Card* CardIn(Source source) {
    Deck* deck = FunctionInstance::deck;
    // The battle and shield zones hold groups, so the dealt card is read out of the newest
    // creature or shield. The other zones hold the cards themselves, and the dealt one is last.
    const auto drawn = [deck](Zone* zone) {
        deck->Move(deck->cards.last(), zone);
        return zone == FunctionInstance::shieldZone
                   ? FunctionInstance::shieldZone->shields.last()->cards.first()
               : zone == FunctionInstance::battle
                   ? FunctionInstance::battle->creatures.last()->cards.first()
                   : zone->cards.last();
    };
    // There is no default label, so a compiler can warn when an enumerator is added without a
    // case.
    switch (source) {
    case Source::Deck:
        return deck->cards.last();
    case Source::Hand:
        return drawn(FunctionInstance::hand);
    case Source::Mana:
        return drawn(FunctionInstance::mana);
    case Source::Graveyard:
        return drawn(FunctionInstance::graveyard);
    case Source::Pile:
        return drawn(FunctionInstance::battle);
    case Source::Shield:
        return drawn(FunctionInstance::shieldZone);
    case Source::Hyperdimension:
        return FunctionInstance::hyperdimension->cards.first();
    }
    // Reached only with a value that is none of the enumerators.
    return nullptr;
}

struct MoveCase {
    // Path of the button under the play screen. The test also compares it to tell the move onto
    // the battle zone from the rest.
    const char* button;
    // Where an ordinary card ends; a multi-face card ends in the hyperdimension zone unless
    // it went onto the battle zone.
    std::function<bool(const Card*)> arrived;
};

const MoveCase moves[] = {
    {"MoveButton/Move2BZ",
     [](const Card* card) {
         // PileOf is null when the card's holder is not a creature, which fails the check at once.
         // The second half makes sure that the pile itself has reached the battle zone.
         return PileOf(card) && FunctionInstance::battle->creatures.contains(PileOf(card));
     }},
    {"MoveButton/Move2MZ",
     [](const Card* card) { return card->current == FunctionInstance::mana; }},
    {"MoveButton/Move2GZ",
     [](const Card* card) { return FunctionInstance::graveyard->cards.last() == card; }},
    {"MoveButton/Move2HZ",
     [](const Card* card) { return FunctionInstance::hand->cards.last() == card; }},
    {"MoveButton/Move2SZ",
     [](const Card* card) {
         // The cast gives null for any holder that is not a shield, so a card lying loose
         // elsewhere counts as not arrived.
         const auto* shield = dynamic_cast<const Shield*>(card->current);
         return shield && FunctionInstance::shieldZone->shields.contains(shield);
     }},
    {"MoveButton/Move2DT",
     [](const Card* card) { return FunctionInstance::deck->cards.last() == card; }},
    {"MoveButton/Move2DB",
     [](const Card* card) { return FunctionInstance::deck->cards.first() == card; }},
};

// Seven sources times seven buttons make 49 tables. Each pass checks where the card ends, that it
// is untapped, and that the list and single-pick mode are gone while the card stays the target.
TEST(PlayControls, EveryMoveButtonMovesTheTargetCardFromEveryKindOfZone) {
    for (const SourceCase& from : sources) {
        for (const MoveCase& move : moves) {
            SCOPED_TRACE(std::string(from.name) + " with " + move.button);
            PlayTable table;
            table.Open(deckWithMultiFace, 0, 0);
            Card* card = CardIn(from.source);
            // The move clears it; the hyperdimension zone keeps its cards as they are.
            card->isTapped = from.source != Source::Hyperdimension;
            // A single touch selects the card without tapping it, so the flag set above is still
            // what the move finds.
            table.Touch(card);
            // The card list of its zone opens, with single-pick mode on.
            table.Press("OtherButton/DisplayObject");
            // These two must hold before the move. Otherwise the checks that the list and the mode
            // are off afterwards would pass without the move having done anything.
            ASSERT_TRUE(UI::selectSingle);
            ASSERT_TRUE(Shown("CardTable"));
            table.Press(move.button);
            // Compares the characters, since comparing two const char pointers would compare
            // addresses.
            const bool toBattle = QLatin1String(move.button) == u"MoveButton/Move2BZ";
            // For example, the two-face card sent with Move2MZ must still be in the hyperdimension
            // zone, while the same card sent with Move2BZ must be in a pile on the battle zone,
            // like an ordinary card.
            if (card->IsMultiFace() && !toBattle)
                EXPECT_EQ(card->current, FunctionInstance::hyperdimension);
            else
                EXPECT_TRUE(move.arrived(card));
            // A pile sent onto the battle zone only stays where it is.
            if (!(from.source == Source::Pile && toBattle)) {
                EXPECT_FALSE(card->isTapped);
            }
            EXPECT_FALSE(Shown("CardTable"));
            EXPECT_FALSE(UI::selectSingle);
            EXPECT_EQ(FunctionInstance::ui->targetCard, card);
        }
    }
}

// The list is open and single-pick mode is on before the press, so a handler that ran any of its
// closing steps before looking for a target would be caught too.
TEST(PlayControls, WithoutATargetCardAMoveButtonDoesNothingAtAll) {
    for (const MoveCase& move : moves) {
        SCOPED_TRACE(move.button);
        PlayTable table;
        table.Open(NumberedDeck(20), 5, 5);
        table.Press("OtherButton/DisplayDeck");
        // Opening the deck's list does not change this flag, so it is set by hand.
        UI::selectSingle = true;
        const QList<Card*> deck = FunctionInstance::deck->cards;
        table.Press(move.button);
        // Compares card pointers in order, so a reordered deck fails as well as one that lost or
        // gained a card.
        EXPECT_EQ(FunctionInstance::deck->cards, deck);
        EXPECT_EQ(FunctionInstance::hand->cards.size(), 5);
        EXPECT_EQ(FunctionInstance::shieldZone->shields.size(), 5);
        EXPECT_TRUE(FunctionInstance::battle->creatures.isEmpty());
        EXPECT_TRUE(FunctionInstance::mana->cards.isEmpty());
        EXPECT_TRUE(FunctionInstance::graveyard->cards.isEmpty());
        EXPECT_TRUE(Shown("CardTable")) << "the card list was hidden";
        EXPECT_TRUE(UI::selectSingle);
    }
}

// The pile holds three cards, one summoned and two put on it. Taking the top one must leave two,
// so the pile does not travel with its card.
TEST_F(PlayTest, MoveToTheTopOfTheDeckTakesTheTopCardOfAPileAlone) {
    table.Open(NumberedDeck(10), 0, 0);
    Creature* pile = Summon();
    PutOnto(pile);
    Card* top = PutOnto(pile);
    table.Touch(top);
    table.Press("MoveButton/Move2DT");
    EXPECT_EQ(FunctionInstance::deck->cards.last(), top);
    EXPECT_EQ(pile->cards.size(), 2);
}

// One mana card tapped by its colours, one creature tapped by a double touch.
void TapManaAndCreature() {
    // The colour is set while the card is still in the deck, because the card has to be tapped by
    // the time it lies in the mana zone.
    FunctionInstance::deck->cards.last()->color = 3;
    spine::DrawInto(FunctionInstance::mana);
    // Calls the double touch handler directly, so no touch is posted and no card becomes the
    // target.
    Summon()->DoubleClick(nullptr);
    ASSERT_TRUE(FunctionInstance::mana->cards[0]->isTapped);
}

// The setup uses two cards. A deck of 10 keeps 8 and its last one is drawn; a deck of 2 is empty,
// so the hand stays empty but both cards must still be untapped.
TEST(PlayControls, TurnStartDrawsAndUntapsEvenFromAnEmptyDeck) {
    for (const int deckSize : {10, 2}) {
        SCOPED_TRACE(deckSize);
        PlayTable table;
        table.Open(NumberedDeck(deckSize), 0, 0);
        TapManaAndCreature();
        // Taken after the setup and before the press, so its last card is the one that the turn
        // start should draw.
        const QList<Card*> deck = FunctionInstance::deck->cards;
        table.Press("OtherButton/TurnStart");
        EXPECT_EQ(FunctionInstance::hand->cards,
                  deck.isEmpty() ? QList<Card*>() : QList<Card*>{deck.last()});
        EXPECT_FALSE(FunctionInstance::mana->cards[0]->isTapped);
        EXPECT_FALSE(FunctionInstance::battle->creatures[0]->isTapped);
    }
}

TEST_F(PlayTest, UntapManaUntapsTheManaZoneOnly) {
    table.Open(NumberedDeck(10), 0, 0);
    TapManaAndCreature();
    table.Press("OtherButton/UntapMana");
    EXPECT_FALSE(FunctionInstance::mana->cards[0]->isTapped);
    EXPECT_TRUE(FunctionInstance::battle->creatures[0]->isTapped);
}

TEST(PlayControls, TheDecksTopCardGoesToTheGraveyardOrTheManaZoneWhenThereIsOne) {
    struct Case {
        const char* button;
        // A function and not a stored pointer, because the zones are read only after the loop has
        // opened its table. The casts in the lambdas are needed: a lambda converts to this pointer
        // type only if it returns exactly Zone*.
        Zone* (*zone)();
    };
    const Case cases[] = {
        {"OtherButton/Top2Graveyard",
         [] { return static_cast<Zone*>(FunctionInstance::graveyard); }},
        {"OtherButton/Top2Mana", [] { return static_cast<Zone*>(FunctionInstance::mana); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        PlayTable table;
        table.Open(NumberedDeck(2), 0, 0);
        Card* top = FunctionInstance::deck->cards.last();
        Card* second = FunctionInstance::deck->cards.first();
        // Three presses on two cards: the first moves the top card, the second the other one, and
        // the third finds the deck empty and must change nothing.
        table.Press(c.button);
        table.Press(c.button);
        table.Press(c.button);
        EXPECT_EQ(c.zone()->cards, QList<Card*>({top, second}));
        EXPECT_TRUE(FunctionInstance::deck->cards.isEmpty());
    }
}

// With 3, the deck keeps 17 cards and must end with 20 again. With 0, no card moves, yet the order
// must still change.
TEST(PlayControls, GraveyardIntoTheDeckShufflesEvenWhenTheGraveyardIsEmpty) {
    for (const int graveyard : {0, 3}) {
        SCOPED_TRACE(graveyard);
        PlayTable table;
        table.Open(NumberedDeck(20), 0, 0);
        spine::DrawInto(FunctionInstance::graveyard, graveyard);
        // Deck names followed by graveyard names, the order that simply appending the graveyard
        // would leave. The sorted comparison below then shows that no card was lost or doubled.
        QStringList before = spine::Names(FunctionInstance::deck->cards);
        before += spine::Names(FunctionInstance::graveyard->cards);
        table.Press("OtherButton/Grave2Deck");
        EXPECT_TRUE(FunctionInstance::graveyard->cards.isEmpty());
        const QStringList after = spine::Names(FunctionInstance::deck->cards);
        EXPECT_EQ(after.size(), 20);
        EXPECT_NE(after, before) << "not shuffled";
        QStringList sortedBefore = before;
        QStringList sortedAfter = after;
        sortedBefore.sort();
        sortedAfter.sort();
        EXPECT_EQ(sortedAfter, sortedBefore);
    }
}

TEST_F(PlayTest, ShuffleGivesTheDeckANewOrder) {
    table.Open(NumberedDeck(20), 0, 0);
    // With 20 cards, a fair shuffle has next to no chance of giving back the same order.
    const QList<Card*> before = FunctionInstance::deck->cards;
    table.Press("OtherButton/Shuffle");
    EXPECT_NE(FunctionInstance::deck->cards, before);
    EXPECT_EQ(FunctionInstance::deck->cards.size(), 20);
}

TEST(PlayControls, ReturnAndEditLeaveThePlayTable) {
    const std::pair<const char*, int> cases[] = {{"Return", 0}, {"Edit", 1}};
    for (const auto& [button, screen] : cases) {
        SCOPED_TRACE(button);
        PlayTable table;
        table.Open(NumberedDeck(10), 0, 0);
        table.Press(button);
        EXPECT_EQ(table.engine().screenIndex(), screen);
        // The pointer must be null once the play screen is left, so code running on another screen
        // can test it.
        EXPECT_EQ(FunctionInstance::ui, nullptr);
    }
}

TEST_F(PlayTest, TheTableStartsWithItsCoversAndPanelsDownEvenAfterATableThatRaisedThem) {
    table.Open(NumberedDeck(10), 0, 0);
    FunctionInstance::ui->SetCover(true, true);
    EXPECT_TRUE(Shown("MoveCover"));
    EXPECT_TRUE(Shown("OtherCover"));
    // These are statics and outlast the table that set them, so the next table has to reset them
    // itself when it starts.
    UI::selectSingle = true;
    UI::special.SetActive(true);
    table.engine().RequestScreen(2);
    table.Frames(2);
    for (const char* node : {"MoveCover", "OtherCover", "Special", "CardTable"})
        EXPECT_FALSE(Shown(node)) << node;
    EXPECT_FALSE(UI::selectSingle);
    EXPECT_EQ(FunctionInstance::ui->targetCard, nullptr);
    EXPECT_TRUE(FunctionInstance::ui->targetCardList.isEmpty());
    // The static reference must lead to the new table's element and not to the one of the table
    // before.
    EXPECT_EQ(UI::cardName.get(), Element("CardName"));
}

TEST_F(PlayTest, SetCoverShowsAndHidesBothCovers) {
    table.Open(NumberedDeck(10), 0, 0);
    for (const bool shown : {true, false}) {
        FunctionInstance::ui->SetCover(shown, shown);
        EXPECT_EQ(Shown("MoveCover"), shown);
        EXPECT_EQ(Shown("OtherCover"), shown);
    }
}

TEST_F(PlayTest, EveryButtonOfThePlayScreenIsWired) {
    table.Open(NumberedDeck(10), 0, 0);
    // The paths are looked up exactly as written, odd spellings included, so renaming an element
    // means changing it here too.
    const char* buttons[] = {
        "Reset",
        "Return",
        "Edit",
        "OtherButton/TurnStart",
        "OtherButton/Top2Graveyard",
        "OtherButton/Top2Mana",
        "OtherButton/Shuffle",
        "OtherButton/DisplayGlaveyard",
        "OtherButton/DisplayDeck",
        "OtherButton/DisplayObject",
        "OtherButton/UntapCreature",
        "OtherButton/UntapMana",
        "OtherButton/Seal",
        "OtherButton/Grave2Deck",
        "OtherButton/CombineCard",
        "OtherButton/Awake",
        "OtherButton/OpenSpecial",
        "MoveButton/Move2BZ",
        "MoveButton/Move2MZ",
        "MoveButton/Move2GZ",
        "MoveButton/Move2HZ",
        "MoveButton/Move2SZ",
        "MoveButton/Move2DT",
        "MoveButton/Move2DB",
        "MoveButton/OverlayS",
        "MoveButton/OverlayC",
        "SpecialButton/Evo",
        "SpecialButton/ManaEvo",
        "SpecialButton/GraveEvo",
        "SpecialButton/HandEvo",
        "SpecialButton/Mugetu",
        "Special/Close",
    };
    for (const char* path : buttons) {
        const platform::UiElement* element = Element(QLatin1String(path));
        // Stops the test at a missing button, because the next line goes through both pointers.
        ASSERT_TRUE(element && element->button()) << path;
        EXPECT_GE(element->button()->onClick.listenerCount(), 1) << path;
    }
}

TEST_F(PlayTest, TheDisplayButtonsListTheirZones) {
    table.Open(NumberedDeck(10), 2, 0);
    spine::DrawInto(FunctionInstance::graveyard, 2);
    struct Case {
        const char* button;
        Zone* (*zone)();
    };
    const Case cases[] = {
        {"OtherButton/DisplayGlaveyard",
         [] { return static_cast<Zone*>(FunctionInstance::graveyard); }},
        {"OtherButton/DisplayDeck", [] { return static_cast<Zone*>(FunctionInstance::deck); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Set again in each pass, so the check below shows that this button left it on.
        UI::selectSingle = true;
        table.Press(c.button);
        EXPECT_TRUE(Shown("CardTable"));
        EXPECT_EQ(RowLabels(), spine::Names(c.zone()->cards));
        EXPECT_TRUE(UI::selectSingle) << "a list of the graveyard or deck keeps single-pick mode";
    }
    // Cleared first, so that the check at the end can only pass if DisplayObject turns it on.
    UI::selectSingle = false;
    table.Touch(FunctionInstance::hand->cards[0]);
    table.Press("OtherButton/DisplayObject");
    EXPECT_EQ(RowLabels(), spine::Names(FunctionInstance::hand->cards));
    EXPECT_TRUE(UI::selectSingle);
}

} // namespace
} // namespace play
