/*
 * Checks how cards are laid onto creature piles and shields, through the overlay dialog and
 * through the seal button. A test opens a table with a numbered deck, where the two numbers after
 * the deck are the cards in hand and the shields. It then touches a card, presses a button and
 * reads the result from the zones. The zones and the dialog are reached through the static members
 * of FunctionInstance, and UI::selectSingle tells whether one picked card or its whole pile moves.
 * The touch has to come before the button, since the buttons act on the touched card.
 */
#include "battle/battle.h"
#include "battle/creature.h"
#include "battle/overlay.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "controls/ui.h"
#include "platform/button.h"
#include "platform/ui_element.h"
#include "play_fixture.h"
#include "special_fixture.h"
#include "zones/deck.h"
#include "zones/hand.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

namespace overlay {
namespace {

using play::PileOf;
using play::PlayTable;
using play::PutOnto;
using play::Shown;
using play::Summon;
using special::Deal;
using spine::NumberedDeck;

// Looked up at each call rather than kept, because the cases of one test each open a table of
// their own.
Battle* battle() {
    return FunctionInstance::battle;
}

// Opens the dialog for the touched card and confirms it with the toggles set.
void Overlay(PlayTable& table, const char* button, bool faceUp, bool top) {
    table.Press(QString::fromLatin1(button));
    // If the dialog stayed closed, this ends only the helper, so callers check afterwards where
    // the card went.
    ASSERT_TRUE(special::OverlayOpen());
    // Both toggles are set every time, so the result does not depend on how the dialog starts out.
    special::SetToggle(table, QStringLiteral("Overlay/Face/Up"), faceUp);
    special::SetToggle(table, QStringLiteral("Overlay/Position/Top"), top);
    table.Press(QStringLiteral("Overlay/do/OK"));
}

struct PileCase {
    const char* name;
    bool top;
    // Picked from the pile's own card list rather than touched on the table.
    bool pickedAlone;
};

TEST(OverlayPile, APileOfThreeGoesInOrderOnTopAndReversedUnderUnlessOneCardWasPicked) {
    const PileCase cases[] = {
        {"whole pile on top", true, false},
        {"whole pile under", false, false},
        {"picked card on top", true, true},
        {"picked card under", false, true},
    };
    for (const PileCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(20), 0, 0);
        Creature* target = Summon();
        Card* t = target->cards[0];
        Creature* source = Summon();
        Card* a = source->cards[0];
        Card* b = PutOnto(source);
        Card* c3 = PutOnto(source);
        // The middle card is touched. From the table that still moves all three cards, and a wrong
        // order would show on either side of it.
        table.Touch(b);
        if (c.pickedAlone) {
            // Opens the pile's card list, where ticking b alone turns single-pick mode on.
            table.Press(QStringLiteral("OtherButton/DisplayObject"));
            special::Tick(table, {b});
            ASSERT_TRUE(UI::selectSingle);
        }
        table.Press(QStringLiteral("MoveButton/OverlayC"));
        EXPECT_EQ(special::OverlayOptions(), QStringList{t->name}) << "its own pile is offered";
        // Opening the dialog leaves the mode as it was. The check further down finds it off once
        // "OK" has been pressed.
        EXPECT_EQ(UI::selectSingle, c.pickedAlone);
        EXPECT_FALSE(Shown(QStringLiteral("CardTable")));
        special::SetToggle(table, QStringLiteral("Overlay/Position/Top"), c.top);
        table.Press(QStringLiteral("Overlay/do/OK"));

        // Cards are listed from bottom to top. The pile a, b, c3 laid on t gives t, a, b, c3. Laid
        // under, it is turned round and gives c3, b, a, t. A single picked card simply goes above
        // or below t.
        QList<Card*> expected;
        if (c.pickedAlone)
            expected = c.top ? QList<Card*>{t, b} : QList<Card*>{b, t};
        else
            expected = c.top ? QList<Card*>{t, a, b, c3} : QList<Card*>{c3, b, a, t};
        EXPECT_EQ(spine::Names(target->cards), spine::Names(expected));
        // Here source is only compared as a pointer, because an emptied pile has left the table.
        // Its cards are read only in the cases where some stayed.
        EXPECT_EQ(battle()->creatures.contains(source), c.pickedAlone)
            << "an emptied pile must leave, a pile with cards left must stay";
        if (c.pickedAlone) {
            EXPECT_EQ(source->cards, QList<Card*>({a, c3}));
        }
        EXPECT_FALSE(UI::selectSingle);
        EXPECT_FALSE(special::OverlayOpen());
        EXPECT_TRUE(special::CoversDown());
    }
}

enum class From { Hand, Mana };
enum class Onto { Creature, Shield };

struct FaceCase {
    const char* name;
    From from;
    Onto onto;
    bool faceUp;
    bool top;
    // The flag means opposite things on the two kinds of pile: on a creature a flipped card lies
    // face down, on a shield it lies face up.
    bool flipped;
    // True in two situations: the card came tapped from the mana zone and stays so, or it was laid
    // face down on top of a creature. Face down under a creature does not tap it.
    bool tapped;
    // The card shows its face to the viewer above the table.
    bool showsFace;
};

TEST(OverlayFace, FaceUpAndFaceDownMapOntoTheFlippedFlagByTheKindOfPile) {
    const FaceCase cases[] = {
        {"creature, face up on top", From::Hand, Onto::Creature, true, true, false, false, true},
        {"creature, face down on top: a seal", From::Hand, Onto::Creature, false, true, true, true,
         false},
        {"creature, face up under", From::Hand, Onto::Creature, true, false, false, false, true},
        {"creature, face down under", From::Hand, Onto::Creature, false, false, true, false, false},
        {"tapped mana card under a creature", From::Mana, Onto::Creature, true, false, false, true,
         true},
        {"shield, face up on top", From::Hand, Onto::Shield, true, true, true, false, true},
        {"shield, face down on top", From::Hand, Onto::Shield, false, true, false, false, false},
        {"shield, face up under", From::Hand, Onto::Shield, true, false, true, false, true},
        {"tapped mana card face down under a shield", From::Mana, Onto::Shield, false, false, false,
         true, false},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(20), 0, 1);
        Zone* pile = c.onto == Onto::Creature ? static_cast<Zone*>(Summon())
                                              : FunctionInstance::shieldZone->shields[0];
        // Set while the card is still on top of the deck, before Deal moves it. With this colour
        // it arrives in the mana zone tapped, which the assertion below confirms.
        if (c.from == From::Mana)
            FunctionInstance::deck->cards.last()->color = 3;
        Card* card = Deal(c.from == From::Hand ? static_cast<Zone*>(FunctionInstance::hand)
                                               : FunctionInstance::mana);
        ASSERT_EQ(card->isTapped, c.from == From::Mana);
        table.Touch(card);
        Overlay(table, c.onto == Onto::Creature ? "MoveButton/OverlayC" : "MoveButton/OverlayS",
                c.faceUp, c.top);
        // Has to hold before the position is checked, since indexOf gives -1 for a card that is
        // not in the pile.
        ASSERT_EQ(card->current, pile);
        // The pile held one card before, so the new one is at 1 on top and at 0 underneath.
        EXPECT_EQ(pile->cards.indexOf(card), c.top ? 1 : 0);
        EXPECT_EQ(card->isFlipped, c.flipped);
        EXPECT_EQ(card->isTapped, c.tapped);
        // The direction the card really faces is checked besides the flag, because the flag alone
        // does not say which side is up.
        EXPECT_EQ(spine::Facing(*card).y() > 0.5f, c.showsFace);
        if (c.onto == Onto::Creature) {
            // Only a creature pile can be sealed, and the cast holds because this branch's pile
            // came from Summon. A face-down card underneath is no seal.
            EXPECT_EQ(static_cast<Creature*>(pile)->Seal(), c.top && !c.faceUp);
        }
    }
}

TEST(OverlayShield, TheDropDownListsTheOtherShieldsAndItsIndexNamesTheShield) {
    PlayTable table;
    table.Open(NumberedDeck(20), 0, 5);
    Shield* second = FunctionInstance::shieldZone->shields[1];
    ASSERT_EQ(second->name, QStringLiteral("2"));
    Card* card = second->cards[0];
    table.Touch(card);
    table.Press(QStringLiteral("MoveButton/OverlayS"));
    EXPECT_EQ(special::OverlayOptions(),
              QStringList({"シールド1", "シールド3", "シールド4", "シールド5"}));
    // Leaving out the touched card's own shield shifts the entries after it: index 0 is shield 1,
    // and index 1 is shield 3, not 2. The map ddkvpS leads from the index to the shield.
    EXPECT_EQ(FunctionInstance::overlay->ddkvpS.value(1)->name, QStringLiteral("3"));
    special::Choose(table, QStringLiteral("Overlay/Target"), 1);
    table.Press(QStringLiteral("Overlay/do/OK"));
    const auto* shield = dynamic_cast<const Shield*>(card->current);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->name, QStringLiteral("3"));
    // The shield's own card and the one laid onto it.
    EXPECT_EQ(shield->cards.size(), 2);
    // Shield 2 lost its only card and so left the zone, which takes the shields from five to four.
    EXPECT_FALSE(FunctionInstance::shieldZone->shields.contains(second));
    EXPECT_EQ(FunctionInstance::shieldZone->shields.size(), 4);
}

TEST(OverlayDialog, WithNothingToOfferItStaysClosedAndTheCoversComeDown) {
    const char* buttons[] = {"MoveButton/OverlayC", "MoveButton/OverlayS"};
    for (const char* button : buttons) {
        SCOPED_TRACE(button);
        PlayTable table;
        // There is one shield, and one creature at most, so leaving out the card's own pile leaves
        // the list empty for either button.
        table.Open(NumberedDeck(20), 0, 1);
        // The card's own pile and its own shield are never offered.
        Card* card = QLatin1String(button) == u"MoveButton/OverlayC"
                         ? Summon()->cards[0]
                         : FunctionInstance::shieldZone->shields[0]->cards[0];
        Zone* zone = card->current;
        table.Touch(card);
        table.Press(QString::fromLatin1(button));
        EXPECT_FALSE(special::OverlayOpen());
        EXPECT_TRUE(special::CoversDown());
        EXPECT_EQ(card->current, zone);
    }
}

TEST(OverlayDialog, CancelClosesItMovingNothingAndKeepsSinglePickMode) {
    PlayTable table;
    table.Open(NumberedDeck(20), 2, 0);
    Creature* target = Summon();
    Card* card = FunctionInstance::hand->cards[0];
    table.Touch(card);
    // Turns single-pick mode on, so that the test can see whether "Cancel" keeps it.
    table.Press(QStringLiteral("OtherButton/DisplayObject"));
    table.Press(QStringLiteral("MoveButton/OverlayC"));
    ASSERT_TRUE(special::OverlayOpen());
    ASSERT_TRUE(special::CoversUp());
    table.Press(QStringLiteral("Overlay/do/Cancel"));
    EXPECT_FALSE(special::OverlayOpen());
    EXPECT_TRUE(special::CoversDown());
    EXPECT_EQ(card->current, FunctionInstance::hand);
    EXPECT_EQ(target->cards.size(), 1);
    // This is where "Cancel" differs from "OK", which turns the mode off.
    EXPECT_TRUE(UI::selectSingle);
    EXPECT_EQ(FunctionInstance::overlay->ddkvpC.value(0), target) << "the map is kept";
}

TEST(OverlayDialog, OkCarriesTheConfirmOfTheLatestOpeningAlone) {
    PlayTable table;
    table.Open(NumberedDeck(20), 2, 1);
    Creature* target = Summon();
    Card* first = FunctionInstance::hand->cards[0];
    Card* second = FunctionInstance::hand->cards[1];
    table.Touch(first);
    table.Press(QStringLiteral("MoveButton/OverlayS"));
    table.Press(QStringLiteral("Overlay/do/Cancel"));
    table.Touch(second);
    table.Press(QStringLiteral("MoveButton/OverlayC"));
    const platform::UiElement* ok = play::Element(QStringLiteral("Overlay/do/OK"));
    // Each opening has to replace the listener of the one before. With two, this press would also
    // run the confirm of the cancelled shield opening.
    EXPECT_EQ(ok->button()->onClick.listenerCount(), 1);
    table.Press(QStringLiteral("Overlay/do/OK"));
    // The second card went to the creature, while the first card and the shield, both from the
    // cancelled opening, stayed as they were.
    EXPECT_EQ(second->current, target);
    EXPECT_EQ(first->current, FunctionInstance::hand);
    EXPECT_EQ(FunctionInstance::shieldZone->shields[0]->cards.size(), 1);
}

TEST(OverlayDialog, APileTakenOffTheTableWhileItIsOpenTakesNoCard) {
    PlayTable table;
    table.Open(NumberedDeck(20), 2, 2);
    Summon();
    table.Touch(FunctionInstance::hand->cards[0]);
    table.Press(QStringLiteral("MoveButton/OverlayC"));
    ASSERT_TRUE(special::OverlayOpen());
    // The reset button lies outside the covers.
    table.Press(QStringLiteral("Reset"));
    ASSERT_TRUE(battle()->creatures.isEmpty());
    // The dialog is still open here, though the pile it offered has left the table.
    table.Press(QStringLiteral("Overlay/do/OK"));
    // The deck began with 20 cards, so one lost to the departed pile would leave 19.
    EXPECT_EQ(special::CardsOnTable(), 20) << "a card went into the pile that had left";
    EXPECT_FALSE(special::OverlayOpen());
    EXPECT_TRUE(special::CoversDown());
}

enum class Target { InPile, InHand, None };

struct SealCase {
    const char* name;
    // Counted before Summon takes a card: 2 leaves one card to seal with, and 1 leaves an empty
    // deck.
    int deckCards;
    Target target;
    bool seals;
};

TEST(OverlaySeal, TheDecksTopCardSealsTheTargetCardsPileAndNothingElseChanges) {
    const SealCase cases[] = {
        {"a pile and a deck", 10, Target::InPile, true},
        {"a pile and one deck card", 2, Target::InPile, true},
        {"a pile and an empty deck", 1, Target::InPile, false},
        {"a hand card", 10, Target::InHand, false},
        {"no target card", 10, Target::None, false},
    };
    for (const SealCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(c.deckCards), 0, 0);
        Creature* pile = Summon();
        Card* creature = pile->cards[0];
        // The hand card comes off the deck too, so it is dealt before the deck is copied below.
        if (c.target == Target::InHand && !FunctionInstance::deck->cards.isEmpty())
            table.Touch(Deal(FunctionInstance::hand));
        else if (c.target == Target::InPile)
            table.Touch(creature);
        Card* target = FunctionInstance::ui->targetCard;
        // A copy taken after the set-up, so that any difference later comes from the seal button
        // alone.
        const QList<Card*> deck = FunctionInstance::deck->cards;
        table.Press(QStringLiteral("OtherButton/Seal"));
        EXPECT_EQ(FunctionInstance::ui->targetCard, target);
        EXPECT_TRUE(special::CoversDown());
        EXPECT_FALSE(UI::selectSingle);
        if (!c.seals) {
            // A pile stands on the table in these cases as well, so this also shows that the
            // button does not choose a pile by itself when the touched card is in none.
            EXPECT_EQ(FunctionInstance::deck->cards, deck);
            EXPECT_EQ(pile->cards, QList<Card*>{creature});
            continue;
        }
        // The deck's last card is its top one, and it becomes the top of the pile.
        ASSERT_EQ(pile->cards, QList<Card*>({creature, deck.last()}));
        EXPECT_EQ(FunctionInstance::deck->cards, deck.first(deck.size() - 1));
        const Card* seal = pile->cards.last();
        EXPECT_TRUE(seal->isFlipped);
        EXPECT_TRUE(seal->isTapped);
        EXPECT_LT(spine::Facing(*seal).y(), -0.5f) << "the seal lies face down";
        // A dot product of zero means a right angle between the top edges of the two cards.
        EXPECT_NEAR(QVector3D::dotProduct(spine::Top(*seal), spine::Top(*creature)), 0, 1e-4)
            << "the seal lies across its creature";
        EXPECT_TRUE(pile->Seal());
        // The pile keeps the name of its creature, although the seal now lies on top.
        EXPECT_EQ(pile->Name(), creature->name);
        EXPECT_TRUE(spine::LabelShown(*creature));
        EXPECT_FALSE(spine::LabelShown(*seal));
    }
}

TEST(OverlaySeal, UntapAllLeavesASealedPileTapped) {
    // The button seals with the deck's top card and the dialog with a card from the hand. Both
    // have to end in the same sealed state.
    const std::pair<const char*, bool> ways[] = {{"the seal button", true},
                                                 {"face down on top by the dialog", false}};
    for (const auto& [way, byButton] : ways) {
        SCOPED_TRACE(way);
        PlayTable table;
        table.Open(NumberedDeck(20), 1, 0);
        Creature* pile = Summon();
        // Taps the pile before it is sealed, so that there is something for the buttons below to
        // undo.
        pile->DoubleClick(nullptr);
        if (byButton) {
            table.Touch(pile->cards[0]);
            table.Press(QStringLiteral("OtherButton/Seal"));
        } else {
            table.Touch(FunctionInstance::hand->cards[0]);
            Overlay(table, "MoveButton/OverlayC", false, true);
        }
        ASSERT_TRUE(pile->Seal());
        // Both buttons are pressed before the one check, so neither the untap button nor the start
        // of a turn may untap the pile.
        table.Press(QStringLiteral("OtherButton/UntapCreature"));
        table.Press(QStringLiteral("OtherButton/TurnStart"));
        EXPECT_TRUE(pile->isTapped);
    }
}

} // namespace
} // namespace overlay
