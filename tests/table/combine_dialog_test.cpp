/*
 * Drives the combine dialog as a player would and checks what each press leaves behind. The usual
 * path opens a table, summons piles onto the battle zone, touches a card to make it the target
 * card, presses the combine button and ends with OK or Cancel. The touch has to come first, since
 * the dialog stays closed without a target card. Tests that loop over cases build a new table for
 * each case.
 */
#include "battle/combine.h"
#include "battle/combined_creature.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "combine_fixture.h"
#include "controls/ui.h"
#include "platform/button.h"
#include "platform/dropdown.h"
#include "platform/toggle.h"
#include "platform/ui_element.h"
#include "zones/deck.h"
#include "zones/hand.h"

#include <algorithm>
#include <vector>

namespace combine {
namespace {

using play::PlayTable;
using spine::Near;
using spine::NumberedDeck;
using CombineDialogTest = play::PlayTest;

const QString combineButton = QStringLiteral("OtherButton/CombineCard");
const QString ok = QStringLiteral("Combine/do/OK");
const QString cancel = QStringLiteral("Combine/do/Cancel");
const QString directions[] = {QStringLiteral("Top"), QStringLiteral("Right"),
                              QStringLiteral("Left"), QStringLiteral("Bottom")};

QString Toggle(const QString& direction) {
    return QStringLiteral("Combine/Position/") + direction;
}

Card* DrawIntoHand() {
    spine::DrawInto(FunctionInstance::hand);
    return FunctionInstance::hand->cards.last();
}

// Touches the card after the wait that keeps it from being a double touch, and opens the
// dialog for it.
void OpenFor(PlayTable& table, Card* card) {
    table.Wait(0.5);
    table.Touch(card);
    table.Press(combineButton);
}

TEST_F(CombineDialogTest, IsHiddenWhenThePlayTableStarts) {
    table.Open(NumberedDeck(5), 0, 0);
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(CoversDown());
}

TEST_F(CombineDialogTest, OffersTheOtherPilesInTheBattleZonesOrderButNotTheCardsOwn) {
    table.Open(NumberedDeck(5), 0, 0);
    const QList<Creature*> piles = Summon(3);
    OpenFor(table, piles[1]->cards.first());
    EXPECT_TRUE(DialogOpen());
    EXPECT_TRUE(CoversUp());
    EXPECT_EQ(Options(), QStringList({piles[0]->Name(), piles[2]->Name()}));
    EXPECT_EQ(FunctionInstance::combine->Target()->value(), 0);
    // Options are numbered without a gap although the card's own pile is skipped: option 1 stands
    // for piles[2]. The map, not the place in the battle zone, leads from an option to its pile.
    EXPECT_EQ(FunctionInstance::combine->ddkvpC,
              (QMap<qint32, Creature*>{{0, piles[0]}, {1, piles[2]}}));
}

TEST(CombineDialog, DoesNotOpenWithoutAPileToOfferAndTakesTheCoversDown) {
    struct Case {
        const char* name;
        int piles;     // on the battle zone
        bool fromHand; // the target card lies in the hand, else in the first pile
    };
    const Case cases[] = {
        {"the only pile is the card's own", 1, false},
        {"a hand card and no pile", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(5), 0, 0);
        const QList<Creature*> piles = Summon(c.piles);
        // Summoning 0 piles gives an empty list, so piles[0] may be read only in the case without
        // a hand card; the conditional evaluates just the chosen side.
        OpenFor(table, c.fromHand ? DrawIntoHand() : piles[0]->cards.first());
        EXPECT_FALSE(DialogOpen());
        EXPECT_TRUE(CoversDown());
        EXPECT_TRUE(battle()->combinedCreatures().isEmpty());
    }
}

TEST_F(CombineDialogTest, AHandCardJoinedToTheRightFirstBecomesANewPile) {
    table.Open(NumberedDeck(5), 0, 0);
    Creature* target = Summon(1).first();
    Card* card = DrawIntoHand();
    OpenFor(table, card);
    EXPECT_EQ(Options(), QStringList{target->Name()});
    SetToggle(Toggle(QStringLiteral("Right")), true);
    table.Press(ok);

    EXPECT_FALSE(FunctionInstance::hand->cards.contains(card));
    ASSERT_EQ(battle()->creatures.size(), 2);
    Creature* joined = battle()->creatures.last();
    EXPECT_EQ(card->current, joined);
    ASSERT_EQ(battle()->combinedCreatures().size(), 1);
    const Battle::CombinedCreature* unit = battle()->combinedCreatures().first();
    EXPECT_EQ(target->combinedCreature, unit);
    EXPECT_EQ(joined->combinedCreature, unit);
    // Both piles hang under the unit's core node, which lies midway between them: centres 1.75
    // apart give -0.875 and 0.875.
    EXPECT_TRUE(Near(LocalPosition(target), QVector3D(-0.875f, 0, 0)));
    EXPECT_TRUE(Near(LocalPosition(joined), QVector3D(0.875f, 0, 0)));
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(CoversDown());
    EXPECT_EQ(FunctionInstance::ui->targetCard, card) << "the dialog changed the target card";
}

TEST_F(CombineDialogTest, TwoPilesOfOneNameAreTwoOptionsEachForItsOwnPile) {
    // After the two header lines, each line gives name, colour and count, so this deck holds the
    // three cards summoned below.
    table.Open("False\nFalse\nTwin,8,2\nOther,2,1\n", 0, 0);
    QList<Creature*> twins = Summon(3);
    const auto other = std::find_if(twins.begin(), twins.end(), [](const Creature* pile) {
        return pile->Name() == QStringLiteral("Other");
    });
    ASSERT_NE(other, twins.end());
    // The pointer is copied out before the erase, which invalidates the iterator. The two piles
    // left in twins keep their summoning order, so their indexes match the option numbers.
    Creature* joining = *other;
    twins.erase(other);

    OpenFor(table, joining->cards.first());
    EXPECT_EQ(Options(), QStringList({QStringLiteral("Twin"), QStringLiteral("Twin")}));
    // Picks the option that is not preselected: a lookup by name would find twins[0] for both.
    Choose(QStringLiteral("Combine/Target"), 1);
    table.Press(ok);
    EXPECT_EQ(twins[0]->combinedCreature, nullptr);
    ASSERT_NE(twins[1]->combinedCreature, nullptr);
    EXPECT_EQ(joining->combinedCreature, twins[1]->combinedCreature);
}

TEST(CombineDialog, TheFirstDirectionOnWinsInTheOrderTopRightLeftBottom) {
    struct Case {
        const char* name;
        std::vector<QString> on;
        bool joins;
        QVector3D joinedAt; // the joining pile, under the core node
    };
    // The second case switches on Bottom before Right, yet Right has to win and put the pile at x
    // 0.875 instead of z -1.25. So the fixed order decides, not the order in which the toggles
    // came on.
    const Case cases[] = {
        {"Top and Left", {"Top", "Left"}, true, {0, 0, 1.25f}},
        {"Right and Bottom", {"Bottom", "Right"}, true, {0.875f, 0, 0}},
        {"Left and Bottom", {"Left", "Bottom"}, true, {-0.875f, 0, 0}},
        {"Bottom alone", {"Bottom"}, true, {0, 0, -1.25f}},
        {"none", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(5), 0, 0);
        const QList<Creature*> piles = Summon(2);
        OpenFor(table, piles[1]->cards.first());
        // Out of their group, so that more than one can be on.
        for (const QString& direction : directions) {
            platform::Toggle* toggle = play::Element(Toggle(direction))->toggle();
            // Leaving the group comes first, so the group has no say when the toggle is switched
            // off.
            toggle->SetGroup(nullptr);
            toggle->SetIsOn(false);
        }
        for (const QString& direction : c.on)
            SetToggle(Toggle(direction), true);
        table.Press(ok);
        EXPECT_FALSE(DialogOpen());
        EXPECT_TRUE(CoversDown());
        // With no direction on, OK still closes the dialog and lowers the covers but joins
        // nothing, which leaves no position to check.
        if (!c.joins) {
            EXPECT_TRUE(battle()->combinedCreatures().isEmpty());
            continue;
        }
        ASSERT_NE(piles[1]->combinedCreature, nullptr);
        EXPECT_TRUE(Near(LocalPosition(piles[1]), c.joinedAt));
    }
}

TEST(CombineDialog, OkEndsSinglePickModeAndCancelLeavesIt) {
    struct Case {
        const char* name;
        const char* button;
        bool selectSingle;
        bool joined;
    };
    const Case cases[] = {
        {"OK", "Combine/do/OK", false, true},
        {"Cancel", "Combine/do/Cancel", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayTable table;
        table.Open(NumberedDeck(5), 0, 0);
        const QList<Creature*> piles = Summon(2);
        // OpenFor does not fit here, because single-pick mode has to be switched on between the
        // touch and the opening.
        table.Touch(piles[1]->cards.first());
        table.Press(QStringLiteral("OtherButton/DisplayObject"));
        // Without this check the OK case would also pass if the mode had never come on, since it
        // expects false.
        ASSERT_TRUE(UI::selectSingle);
        table.Press(combineButton);
        ASSERT_TRUE(DialogOpen());
        table.Press(QString::fromLatin1(c.button));
        EXPECT_EQ(UI::selectSingle, c.selectSingle);
        EXPECT_EQ(piles[1]->combinedCreature != nullptr, c.joined);
        EXPECT_FALSE(DialogOpen());
        EXPECT_TRUE(CoversDown());
    }
}

TEST_F(CombineDialogTest, OkActsOnceForTheCardOfTheLatestOpening) {
    table.Open(NumberedDeck(5), 0, 0);
    const QList<Creature*> piles = Summon(3);
    OpenFor(table, piles[1]->cards.first());
    table.Press(cancel);
    OpenFor(table, piles[2]->cards.first());
    // Two openings must not leave two listeners on OK, or one press would act for the earlier card
    // as well.
    EXPECT_EQ(play::Element(ok)->button()->onClick.listenerCount(), 1);
    table.Press(ok);
    EXPECT_EQ(piles[1]->combinedCreature, nullptr);
    ASSERT_NE(piles[2]->combinedCreature, nullptr);
    // The options for piles[2] are piles[0] and piles[1], and the preselected first one makes
    // piles[0] the partner.
    EXPECT_EQ(piles[2]->combinedCreature, piles[0]->combinedCreature);
    EXPECT_EQ(battle()->combinedCreatures().size(), 1);
}

TEST_F(CombineDialogTest, NoTargetCardOpensNothing) {
    table.Open(NumberedDeck(5), 0, 0);
    // There are piles to offer, so the absent target card is what keeps the dialog closed.
    Summon(2);
    table.Press(combineButton);
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(CoversDown());
}

} // namespace
} // namespace combine
