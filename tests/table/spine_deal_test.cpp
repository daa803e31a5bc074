/*
 * Checks the opening deal and what comes after it: moved shields, a reset, a broken deck file,
 * leaving the table, and the seed of the shuffle. A deck text goes in through Open with the wished
 * numbers of hand and shield cards, and the results are read from the static slots of
 * FunctionInstance. Small helpers turn the shield row into plain lists of names, label texts and
 * positions, so a test can compare the whole row at once.
 */
#include "cards/card.h"
#include "cards/function_instance.h"
#include "controls/reset.h"
#include "controls/ui.h"
#include "deckfile/exec_parameters.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/ui_element.h"
#include "spine_fixture.h"
#include "zones/deck.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/hyperdimension.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

namespace spine {
namespace {

QStringList ShieldNames() {
    QStringList names;
    for (const Shield* shield : std::as_const(FunctionInstance::shieldZone->shields))
        names << shield->name;
    return names;
}

QStringList LabelTexts() {
    QStringList texts;
    // A label that is gone or has no text gives an empty string and not a skipped entry, so the
    // texts stay in step with the labels.
    for (const platform::UiRef& label : FunctionInstance::shieldZone->labels())
        texts << (label.get() && label.get()->text() ? label.get()->text()->text() : QString());
    return texts;
}

QList<float> ShieldXs() {
    QList<float> xs;
    for (const Shield* shield : std::as_const(FunctionInstance::shieldZone->shields))
        xs << shield->zone.get()->localPosition().x();
    return xs;
}

void ExpectXs(const QList<float>& actual, const QList<float>& expected) {
    // The lengths must agree first, or the loop could read past the end of a shorter expected
    // list.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << "shield " << i;
}

// The last two fields are the counts expected after the deal. With 6 cards and 5 of both kinds
// asked, 5 is less than 6, so five shields are laid; one card is left, 5 is not less than 1, and
// the hand stays empty. With 11 cards six are left, and the hand gets its five.
struct DealCase {
    const char* name;
    int deckSize;
    int shieldNum;
    int handNum;
    int shields;
    int hand;
};

// The deal takes the shields first, then the hand from what is left; a count that is not
// smaller than the cards there deals none of that kind.
const DealCase dealCases[] = {
    {"40 cards, 5 and 5", 40, 5, 5, 5, 5},
    {"as many cards as shields", 5, 5, 2, 0, 2},
    {"one card more than the shields", 6, 5, 5, 5, 0},
    {"shields leave as many as the hand", 10, 5, 5, 5, 0},
    {"shields leave one more than the hand", 11, 5, 5, 5, 5},
    {"hand only", 40, 0, 7, 0, 7},
    {"nothing asked", 40, 0, 0, 0, 0},
    {"negative counts", 40, -1, -5, 0, 0},
    {"empty deck", 0, 5, 5, 0, 0},
};

TEST(SpineDeal, OpeningDealFigures) {
    for (const DealCase& c : dealCases) {
        SCOPED_TRACE(c.name);
        SpineTable table;
        // Open takes the hand count before the shield count, the reverse of their order in
        // DealCase.
        table.Open(NumberedDeck(c.deckSize), c.handNum, c.shieldNum);
        EXPECT_EQ(FunctionInstance::shieldZone->shields.size(), c.shields);
        EXPECT_EQ(FunctionInstance::hand->cards.size(), c.hand);
        EXPECT_EQ(FunctionInstance::deck->cards.size(), c.deckSize - c.shields - c.hand);
        EXPECT_EQ(FunctionInstance::shieldZone->labels().size(), c.shields);
    }
}

TEST_F(SpineTest, FiveShieldsAreNumberedLeftToRightInACentredRow) {
    table.Open(NumberedDeck(40), 5, 5);
    EXPECT_EQ(ShieldNames(), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(LabelTexts(), ShieldNames());
    // The places are 1.85 apart and centred on 0: shield i of n stands at (i - (n - 1) / 2) *
    // 1.85, so the first of five is at -2 * 1.85 = -3.7.
    ExpectXs(ShieldXs(), {-3.7f, -1.85f, 0, 1.85f, 3.7f});
    for (const Shield* shield : std::as_const(FunctionInstance::shieldZone->shields)) {
        ASSERT_EQ(shield->cards.size(), 1);
        EXPECT_EQ(shield->cards[0]->current, shield);
        EXPECT_EQ(shield->zone.get()->parent(), FunctionInstance::shieldZone->zone.get());
    }
}

// A label stands in front of its shield: on the screen below it, in the shield's column.
TEST_F(SpineTest, ShieldLabelsStandInFrontOfTheirShieldsOnTheScreen) {
    table.Open(NumberedDeck(40), 5, 5);
    const platform::Camera* camera = table.engine().scene().mainCamera();
    const auto& shields = FunctionInstance::shieldZone->shields;
    const auto& labels = FunctionInstance::shieldZone->labels();
    for (qsizetype i = 0; i < shields.size(); ++i) {
        SCOPED_TRACE(shields[i]->name.toStdString());
        const QVector3D shield =
            camera->WorldToScreenPoint(shields[i]->zone.get()->worldPosition());
        const QPointF label = labels[i].get()->ScreenRect().center();
        // Screen y grows upwards, so the smaller value is the lower place.
        EXPECT_LT(label.y(), shield.y());
        EXPECT_NEAR(label.x(), shield.x(), 40);
    }
}

TEST_F(SpineTest, RemovingAShieldClosesTheRowAndKeepsEachNumberOnItsShield) {
    table.Open(NumberedDeck(40), 5, 5);
    Shield* third = FunctionInstance::shieldZone->shields[2];
    // The shield held one card, so this move empties it and it leaves the row at once, before a
    // frame has run. Four are left, starting at -1.5 * 1.85 = -2.775.
    third->Move(third->cards[0], FunctionInstance::graveyard);
    EXPECT_EQ(ShieldNames(), QStringList({"1", "2", "4", "5"}));
    EXPECT_EQ(LabelTexts(), ShieldNames());
    ExpectXs(ShieldXs(), {-2.775f, -0.925f, 0.925f, 2.775f});

    // The new shield is numbered 6, although 3 is free and it is the fifth in the row: the gap is
    // not filled.
    DrawInto(FunctionInstance::shieldZone);
    EXPECT_EQ(ShieldNames(), QStringList({"1", "2", "4", "5", "6"}));
    EXPECT_EQ(LabelTexts(), ShieldNames());
    table.Frames(1);
    EXPECT_EQ(FunctionInstance::shieldZone->labels().size(), 5);
}

TEST_F(SpineTest, AResetDealsAgainFromEveryCardWithShieldsFromOne) {
    table.Open(NumberedDeck(40), 5, 5);
    Shield* first = FunctionInstance::shieldZone->shields[0];
    // These moves leave 24 cards in the deck, 6 in the hand and the shields 2 to 6, so a reset
    // that missed a zone or went on counting would show in the figures below.
    first->Move(first->cards[0], FunctionInstance::hand);
    DrawInto(FunctionInstance::shieldZone);
    DrawInto(FunctionInstance::mana, 3);
    DrawInto(FunctionInstance::graveyard, 2);
    Card* selected = FunctionInstance::hand->cards[0];
    selected->Selected(true);
    FunctionInstance::ui->targetCard = selected;
    table.Frames(1);

    Reset::ResetCard();
    table.Frames(1);
    EXPECT_EQ(ShieldNames(), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(LabelTexts(), ShieldNames());
    EXPECT_EQ(FunctionInstance::hand->cards.size(), 5);
    EXPECT_EQ(FunctionInstance::deck->cards.size(), 30);
    EXPECT_TRUE(FunctionInstance::mana->cards.isEmpty());
    EXPECT_TRUE(FunctionInstance::graveyard->cards.isEmpty());
    EXPECT_FALSE(selected->selected());
    // The reset clears the card's selection but leaves the ui's target card as it was.
    EXPECT_EQ(FunctionInstance::ui->targetCard, selected);
    // Counts the scene nodes themselves, so nodes left behind by the old shields would be found.
    EXPECT_EQ(table.engine().scene().root()->Find("ShieldZone")->childCount(), 5);
}

TEST_F(SpineTest, ADeckFileThatFailsMidwayKeepsItsCardsUndealtUntilAReset) {
    // Reading stops at the x, which is not a number: the eight copies of Card A are kept and Card
    // C is not added. The reset below then deals three shields and two hand cards from the eight,
    // leaving 3.
    table.Open("False\nFalse\nCard A,8,8\nCard B,x,2\nCard C,8,4\n", 2, 3);
    EXPECT_EQ(FunctionInstance::deck->cards.size(), 8);
    EXPECT_TRUE(FunctionInstance::shieldZone->shields.isEmpty());
    EXPECT_TRUE(FunctionInstance::hand->cards.isEmpty());
    ASSERT_NE(FunctionInstance::ui, nullptr);

    Reset::ResetCard();
    EXPECT_EQ(FunctionInstance::shieldZone->shields.size(), 3);
    EXPECT_EQ(FunctionInstance::hand->cards.size(), 2);
    EXPECT_EQ(FunctionInstance::deck->cards.size(), 3);
}

TEST_F(SpineTest, NoDeckFileGivesAnEmptyTableWithEveryMadeSlotFilled) {
    table.OpenScreen();
    ASSERT_NE(FunctionInstance::deck, nullptr);
    EXPECT_TRUE(FunctionInstance::deck->cards.isEmpty());
    EXPECT_NE(FunctionInstance::resourceManager, nullptr);
    EXPECT_NE(FunctionInstance::hand, nullptr);
    EXPECT_NE(FunctionInstance::mana, nullptr);
    EXPECT_NE(FunctionInstance::graveyard, nullptr);
    EXPECT_NE(FunctionInstance::shieldZone, nullptr);
    EXPECT_NE(FunctionInstance::hyperdimension, nullptr);
    EXPECT_NE(FunctionInstance::ui, nullptr);
    EXPECT_EQ(ExecParameters::manaLimit, 8);
    EXPECT_EQ(ExecParameters::creautureLimit, 6);
}

TEST_F(SpineTest, LeavingThePlayTableEmptiesEverySlot) {
    table.Open(NumberedDeck(40), 5, 5);
    // Set so that the check after coming back means something: the new table's ui must not carry
    // the old target over.
    FunctionInstance::ui->targetCard = FunctionInstance::hand->cards[0];
    table.engine().RequestScreen(1);
    table.Frames(1);
    for (const auto& [name, slot] : std::initializer_list<std::pair<const char*, const void*>>{
             {"deck", FunctionInstance::deck},
             {"hand", FunctionInstance::hand},
             {"mana", FunctionInstance::mana},
             {"graveyard", FunctionInstance::graveyard},
             {"battle", FunctionInstance::battle},
             {"shieldZone", FunctionInstance::shieldZone},
             {"forbidden", FunctionInstance::forbidden},
             {"ui", FunctionInstance::ui},
             {"resourceManager", FunctionInstance::resourceManager},
             {"overlay", FunctionInstance::overlay},
             {"combine", FunctionInstance::combine},
             {"cardTable", FunctionInstance::cardTable},
             {"hyperdimension", FunctionInstance::hyperdimension},
             {"specialCommand", FunctionInstance::specialCommand},
         })
        EXPECT_EQ(slot, nullptr) << name;

    // Back on the table, the slots name the new table's objects, dealt afresh.
    table.engine().RequestScreen(2);
    table.Frames(3);
    ASSERT_NE(FunctionInstance::deck, nullptr);
    // 40 cards less 5 shields and 5 hand cards: the deck and the counts given to Open hold for the
    // next table too.
    EXPECT_EQ(FunctionInstance::deck->cards.size(), 30);
    EXPECT_EQ(FunctionInstance::ui->targetCard, nullptr);
    EXPECT_EQ(ShieldNames(), QStringList({"1", "2", "3", "4", "5"}));
}

QStringList FileOrder(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("Card %1").arg(i);
    return names;
}

// Takes a copy, so the caller's list keeps its order. The sort goes by text and puts Card 10
// before Card 2, which does not matter as both sides are sorted alike.
QStringList Sorted(QStringList names) {
    names.sort();
    return names;
}

TEST(SpineShuffle, AFixedSeedGivesTheSameOrdersAndAnotherSeedOthers) {
    // The opening deal's order, then the order of one more shuffle.
    const auto orders = [](quint32 seed) {
        // A call builds its own table from the seed, so both shuffles must come out the same when
        // the seed is used again.
        SpineTable table(seed);
        table.Open(NumberedDeck(40), 0, 0);
        const QStringList opening = Names(FunctionInstance::deck->cards);
        FunctionInstance::deck->Shuffle();
        return std::pair(opening, Names(FunctionInstance::deck->cards));
    };
    const auto [opening, again] = orders(11);
    EXPECT_EQ(orders(11), std::pair(opening, again));
    EXPECT_NE(orders(12).first, opening);
    EXPECT_NE(opening, FileOrder(40));
    EXPECT_NE(again, opening);
    // A shuffle may change nothing but the order: sorted, the names must be the forty of the file,
    // none lost or doubled.
    EXPECT_EQ(Sorted(opening), Sorted(FileOrder(40)));
    EXPECT_EQ(Sorted(again), Sorted(FileOrder(40)));
}

} // namespace
} // namespace spine
