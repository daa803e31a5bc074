/*
 * Tests the commands that do more than move a card: turning a multi-face card, the special panel
 * with its card lists, and the overlay dialog that puts a card onto a pile or into a shield. Most
 * tests select a card by touch, press a command and check the covers, the open panels and the rows
 * of the card list. The covers rise with the special panel and the overlay dialog but stay down
 * for a refused command, so their state is checked beside the panel's.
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
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/hyperdimension.h"
#include "zones/hyperdimension_card.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

#include <functional>

namespace special {
namespace {

using play::PileOf;
using play::PlayTable;
using play::PutOnto;
using play::RowLabels;
using play::Shown;
using play::Summon;
using spine::NumberedDeck;

class SpecialButtons : public ::testing::Test {
protected:
    PlayTable table;
};

struct AwakeCase {
    const char* line;
    // The face expected after each press in turn, all on one table, so every press starts from the
    // face the last one left.
    QList<qint32> faces;
};

TEST(SpecialAwake, AwakeTurnsAMultiFaceCardByTheAwakenRuleWithoutCovers) {
    // A two-face card swaps between 1 and 0. A three-face card leaves face 0 with the first press
    // and then goes back and forth between 1 and 2, without returning to 0.
    const AwakeCase cases[] = {
        {"Front,2,Back,4,1\n", {1, 0, 1, 0}},
        {"Triad,16,Triad Rising,17,Triad Apex,19,1\n", {1, 2, 1, 2, 1}},
    };
    for (const AwakeCase& c : cases) {
        SCOPED_TRACE(c.line);
        PlayTable table;
        table.Open(NumberedDeck(10) + c.line, 0, 0);
        HyperdimensionCard* card = faces::MultiFace(0);
        TouchShown(table, card);
        QList<qint32> shown;
        for (qsizetype i = 0; i < c.faces.size(); ++i) {
            table.Press(QStringLiteral("OtherButton/Awake"));
            shown << card->faceNum;
            // The name and the colour have to follow the face number, as both are looked up by it.
            EXPECT_EQ(card->name, card->names[card->faceNum]);
            EXPECT_EQ(card->color, card->colors[card->faceNum]);
        }
        EXPECT_EQ(shown, c.faces);
        EXPECT_TRUE(CoversDown());
    }
}

TEST_F(SpecialButtons, AwakeLeavesAnOrdinaryCardAndNoTargetAlone) {
    table.Open(NumberedDeck(10) + "Front,2,Back,4,1\n", 1, 0);
    // Pressed first with no target and later with an ordinary card. The multi-face card must stay
    // on face 0 both times, so the command does not go looking for a card by itself.
    table.Press(QStringLiteral("OtherButton/Awake"));
    EXPECT_EQ(faces::MultiFace(0)->faceNum, 0);
    Card* card = FunctionInstance::hand->cards[0];
    const QString name = card->name;
    table.Touch(card);
    table.Press(QStringLiteral("OtherButton/Awake"));
    EXPECT_EQ(card->name, name);
    EXPECT_EQ(faces::MultiFace(0)->faceNum, 0);
}

TEST_F(SpecialButtons,
       OpenSpecialRaisesPanelAndCoversAndCloseTakesThemAndTheListDownWithNoCommand) {
    table.Open(NumberedDeck(10), 2, 0);
    table.Press(QStringLiteral("OtherButton/OpenSpecial"));
    EXPECT_TRUE(Shown(QStringLiteral("Special")));
    EXPECT_TRUE(CoversUp());
    // Opens a card list as well, so that Close has the panel, the covers, the list and single-pick
    // mode to take down.
    table.Touch(FunctionInstance::hand->cards[0]);
    table.Press(QStringLiteral("OtherButton/DisplayObject"));
    ASSERT_TRUE(UI::selectSingle);
    table.Press(QStringLiteral("Special/Close"));
    EXPECT_FALSE(Shown(QStringLiteral("Special")));
    EXPECT_FALSE(Shown(QStringLiteral("CardTable")));
    EXPECT_FALSE(UI::selectSingle);
    EXPECT_TRUE(CoversDown());
}

struct ListCase {
    const char* button;
    // Run after the press, since it reads the zones and the target card of the table then open.
    std::function<QStringList()> rows;
};

// Labels each card with its zone's name in front, in the zone's order, leaving out the target
// card. A creature is a zone too, so a pile can be passed.
QStringList Prefixed(const Zone* zone) {
    QStringList labels;
    for (const Card* card : zone->cards)
        if (card != FunctionInstance::ui->targetCard)
            labels << zone->zoneName + card->name;
    return labels;
}

TEST(SpecialButtonsList, EachSpecialButtonRaisesTheCoversAndListsItsCards) {
    const ListCase cases[] = {
        {"SpecialButton/Evo",
         [] {
             // Lists whole piles by name, so the pile that holds the target drops out entirely,
             // its other card included.
             QStringList names;
             for (const Creature* pile : std::as_const(FunctionInstance::battle->creatures))
                 if (!pile->cards.contains(FunctionInstance::ui->targetCard))
                     names << pile->Name();
             return names;
         }},
        {"SpecialButton/ManaEvo", [] { return Prefixed(FunctionInstance::mana); }},
        {"SpecialButton/GraveEvo", [] { return Prefixed(FunctionInstance::graveyard); }},
        {"SpecialButton/HandEvo", [] { return Prefixed(FunctionInstance::hand); }},
        {"SpecialButton/Mugetu",
         [] {
             // Lists single cards, so only the target itself is missing. In the table below that
             // gives one card of the first pile, one of the second and two of the graveyard, four
             // rows in all.
             QStringList names;
             for (const Creature* pile : std::as_const(FunctionInstance::battle->creatures))
                 names << Prefixed(pile);
             return names + Prefixed(FunctionInstance::graveyard);
         }},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.button);
        PlayTable table;
        table.Open(NumberedDeck(20), 3, 0);
        Creature* first = Summon();
        PutOnto(first);
        Summon();
        spine::DrawInto(FunctionInstance::mana, 2);
        spine::DrawInto(FunctionInstance::graveyard, 2);
        // The target card's pile, or the target card itself, is left out.
        table.Touch(first->cards[0]);
        table.Press(QStringLiteral("OtherButton/OpenSpecial"));
        table.Press(QString::fromLatin1(c.button));
        EXPECT_TRUE(CoversUp());
        EXPECT_TRUE(Shown(QStringLiteral("CardTable/Select")));
        const QStringList expected = c.rows();
        // Keeps two empty lists from passing as a match.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(RowLabels(), expected);
    }
}

TEST_F(SpecialButtons, OverlayShieldRefusesAMultiFaceCardWhichOverlayCreatureTakes) {
    table.Open(NumberedDeck(10) + "Front,2,Back,4,1\n", 0, 2);
    Creature* pile = Summon();
    HyperdimensionCard* card = faces::MultiFace(0);
    TouchShown(table, card);
    ASSERT_EQ(FunctionInstance::ui->targetCard, card);
    // The table has two shields, so the refusal comes from the card and not from a lack of
    // somewhere to put it.
    table.Press(QStringLiteral("MoveButton/OverlayS"));
    EXPECT_FALSE(OverlayOpen());
    EXPECT_TRUE(CoversDown());
    table.Press(QStringLiteral("MoveButton/OverlayC"));
    EXPECT_TRUE(OverlayOpen());
    EXPECT_TRUE(CoversUp());
    // With a single pile on the battle zone, OK puts the card on it without any further choice.
    table.Press(QStringLiteral("Overlay/do/OK"));
    EXPECT_EQ(card->current, pile);
    EXPECT_EQ(pile->cards.last(), card);
}

TEST(SpecialButtonsOverlay, WithoutATargetCardTheOverlayButtonsDoNothing) {
    for (const char* button : {"MoveButton/OverlayC", "MoveButton/OverlayS"}) {
        SCOPED_TRACE(button);
        PlayTable table;
        // Two shields and two piles give both buttons somewhere to put a card, so the missing
        // target is the only reason to do nothing.
        table.Open(NumberedDeck(10), 0, 2);
        Summon();
        Summon();
        table.Press(QStringLiteral("OtherButton/DisplayDeck"));
        table.Press(QString::fromLatin1(button));
        EXPECT_FALSE(OverlayOpen());
        EXPECT_TRUE(CoversDown());
        EXPECT_TRUE(Shown(QStringLiteral("CardTable"))) << "the card list stays without a target";
    }
}

TEST_F(SpecialButtons, AShieldsListShowsItsFaceDownCardsAsBacksWithSinglePickOn) {
    table.Open(NumberedDeck(10), 0, 1);
    Shield* shield = FunctionInstance::shieldZone->shields[0];
    Card* faceUp = Deal(FunctionInstance::hand);
    table.Touch(faceUp);
    table.Press(QStringLiteral("MoveButton/OverlayS"));
    SetToggle(table, QStringLiteral("Overlay/Face/Up"), true);
    table.Press(QStringLiteral("Overlay/do/OK"));
    // Touching the card that was in the shield from the start moves the selection off the overlaid
    // one. DisplayObject then lists the whole shield, in the order of its cards.
    table.Touch(shield->cards[0]);
    table.Press(QStringLiteral("OtherButton/DisplayObject"));
    EXPECT_TRUE(UI::selectSingle);
    EXPECT_EQ(RowLabels(), QStringList({QString(), faceUp->name}));
    // The first row is the face-down card, so its picture must be the card back and give nothing
    // away.
    EXPECT_EQ(CardTable::contents[0].texture->path(), QStringLiteral("Texture/cardBack"));
}

} // namespace
} // namespace special
