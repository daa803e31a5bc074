#include "menu/deck_odds.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

constexpr double Tolerance = 5e-8;

struct OddsCase {
    const char* name;
    qint64 deck;
    DeckOdds::Deal deal;
    qint64 copies;
    DeckOdds::Odds expected;
};

void PrintTo(const OddsCase& odds, std::ostream* out) {
    *out << odds.name;
}

class DeckOddsTable : public testing::TestWithParam<OddsCase> {};

// Every value below was worked out by hand from 1 - C(deck - copies, places) / C(deck,
// places), the places being the hand, the shields, or the hand and the first k draws.
TEST_P(DeckOddsTable, MatchesTheHandWorkedValues) {
    const OddsCase& c = GetParam();
    const DeckOdds::Odds odds = DeckOdds(c.deck, c.deal).Of(c.copies);
    EXPECT_NEAR(odds.hand, c.expected.hand, Tolerance) << "hand";
    EXPECT_NEAR(odds.shields, c.expected.shields, Tolerance) << "shields";
    for (int k = 0; k < DeckOdds::Turns; ++k)
        EXPECT_NEAR(odds.byTurn[k], c.expected.byTurn[k], Tolerance) << "draw " << k + 1;
}

const DeckOdds::Deal FiveAndFive{.hand = 5, .shields = 5};

INSTANTIATE_TEST_SUITE_P(
    Cases, DeckOddsTable,
    testing::Values(
        // 1 - (35*34*33*32)/(40*39*38*37) = 0.4270708 for hand and shields alike; by the k-th
        // draw 5 + k places: 1 - C(36, 6)/C(40, 6) = 1 - (34*33*32*31)/(40*39*38*37), ...
        OddsCase{"FourOfForty",
                 40,
                 FiveAndFive,
                 4,
                 {0.4270708, 0.4270708, {0.4925484, 0.5522486, 0.6065215, 0.6557063, 0.7001313}}},
        // One copy: simply places / deck.
        OddsCase{"OneOfForty", 40, FiveAndFive, 1, {0.125, 0.125, {0.15, 0.175, 0.2, 0.225, 0.25}}},
        // 1 - (35*34)/(40*39) = 0.2371795; by the first draw 1 - (34*33)/(40*39).
        OddsCase{"TwoOfFortyNoShields",
                 40,
                 {.hand = 5, .shields = 0},
                 2,
                 {0.2371795, 0, {0.2807692, 0.3230769, 0.3641026, 0.4038462, 0.4423077}}},
        // 1 - (56*55*54*53)/(60*59*58*57) for a hand of 5 from 60.
        OddsCase{"FourOfSixty",
                 60,
                 FiveAndFive,
                 4,
                 {0.3005937, 0.3005937, {0.3514596, 0.3994996, 0.4448204, 0.4875265, 0.5277205}}},
        OddsCase{"NoCopies", 40, FiveAndFive, 0, {0, 0, {0, 0, 0, 0, 0}}},
        OddsCase{"NegativeCopies", 40, FiveAndFive, -3, {0, 0, {0, 0, 0, 0, 0}}},
        OddsCase{"EveryCard", 40, FiveAndFive, 40, {1, 1, {1, 1, 1, 1, 1}}},
        // 36 copies leave 4 other cards: 5 places cannot all miss.
        OddsCase{"MoreCopiesThanMisses", 40, FiveAndFive, 36, {1, 1, {1, 1, 1, 1, 1}}},
        // 8 cards: 5 shields (5 < 8) leave 3, too few for a hand of 5, so no hand; the draws
        // then take the 3 cards left: 1/8, 2/8, 3/8, 3/8, 3/8.
        OddsCase{"SmallerThanHandAndShields",
                 8,
                 FiveAndFive,
                 1,
                 {0, 0.625, {0.125, 0.25, 0.375, 0.375, 0.375}}},
        // 5 cards and 5 shields: neither shields nor hand; five draws see the whole deck.
        OddsCase{"ExactlyTheShields", 5, FiveAndFive, 1, {0, 0, {0.2, 0.4, 0.6, 0.8, 1}}},
        // Both layouts take 10 of 40 as seals; the hand's chance is unchanged.
        OddsCase{"BothLayouts",
                 40,
                 {.hand = 5, .shields = 5, .star = true, .pulse = true},
                 4,
                 {0.4270708, 0.4270708, {0.4925484, 0.5522486, 0.6065215, 0.6557063, 0.7001313}}},
        // 10 cards with both flags: the pulse takes 6, the 4 left are too few for the star,
        // the shields and the hand; the draws take those 4: 1/10 ... 4/10.
        OddsCase{"PulseLeavesTooFew",
                 10,
                 {.hand = 5, .shields = 5, .star = true, .pulse = true},
                 1,
                 {0, 0, {0.1, 0.2, 0.3, 0.4, 0.4}}},
        // 6 cards: the pulse needs 7, so the deal goes on without it: 5 shields, no hand.
        OddsCase{"PulseNeedsSeven",
                 6,
                 {.hand = 1, .shields = 5, .pulse = true},
                 1,
                 {0, 5.0 / 6, {1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6}}},
        OddsCase{"EmptyDeck", 0, FiveAndFive, 0, {0, 0, {0, 0, 0, 0, 0}}},
        // The menu's numbers as typed: 0 or below deals none of that kind.
        OddsCase{"ZeroAndNegativeNumbers",
                 40,
                 {.hand = 0, .shields = -5},
                 1,
                 {0, 0, {0.025, 0.05, 0.075, 0.1, 0.125}}}),
    [](const testing::TestParamInfo<OddsCase>& info) { return std::string(info.param.name); });

TEST(DeckOdds, DealtSizesFollowTheOpeningDeal) {
    const DeckOdds forty(40, {.hand = 5, .shields = 5, .star = true, .pulse = true});
    EXPECT_EQ(forty.dealtShields(), 5);
    EXPECT_EQ(forty.dealtHand(), 5);
    EXPECT_EQ(forty.leftToDraw(), 20);
    const DeckOdds eight(8, FiveAndFive);
    EXPECT_EQ(eight.dealtShields(), 5);
    EXPECT_EQ(eight.dealtHand(), 0);
    EXPECT_EQ(eight.leftToDraw(), 3);
}

// The plain product in long double, one factor per card of the hand.
long double NoneByProduct(qint64 deck, qint64 copies, qint64 places) {
    long double none = 1;
    for (qint64 i = 0; i < places; ++i)
        none *= static_cast<long double>(deck - copies - i) / static_cast<long double>(deck - i);
    return none;
}

// Far past any real deck the answer still comes at once, and close to the plain product:
// 25000 copies among 20001 places of 400 million cards miss each other about 29% of the time.
TEST(DeckOdds, HugeDecksStayCloseToThePlainProduct) {
    const qint64 deck = 400000000;
    const long double reference = NoneByProduct(deck, 25000, 20001);
    ASSERT_GT(reference, 0.28L);
    ASSERT_LT(reference, 0.29L);
    EXPECT_NEAR(DeckOdds::NoneAmong(deck, 25000, 20001), static_cast<double>(reference), 1e-6);
    EXPECT_NEAR(DeckOdds::NoneAmong(deck, 20001, 25000), static_cast<double>(reference), 1e-6);
}

// Sixty rows of 2147483647 copies and the menu's numbers at their largest: each answer is
// a number from 0 to 1, at once.
TEST(DeckOdds, NumbersAtTheEdgeOf32BitsGiveDefinedAnswers) {
    const qint64 most = 2147483647;
    const DeckOdds odds(60 * most, {.hand = most, .shields = most});
    for (const qint64 copies : {qint64{1}, qint64{100000}, most}) {
        const DeckOdds::Odds one = odds.Of(copies);
        for (const double value : {one.hand, one.shields, one.byTurn[0], one.byTurn[4]}) {
            EXPECT_TRUE(std::isfinite(value)) << copies;
            EXPECT_GE(value, 0) << copies;
            EXPECT_LE(value, 1) << copies;
        }
    }
    // One copy among a 60th of the deck; a 60th of the deck among a 60th: all but certain.
    EXPECT_NEAR(odds.Of(1).hand, 1.0 / 60, 1e-9);
    EXPECT_NEAR(odds.Of(most).hand, 1, 1e-9);
}

} // namespace
