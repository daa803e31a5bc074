#include "cards/card.h"
#include "deckfile/exec_parameters.h"
#include "cards/function_instance.h"
#include "deckfile/game_seed.h"
#include "controls/reset.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "spine_fixture.h"
#include "zones/deck.h"
#include "zones/forbidden.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

#include <optional>

namespace spine {
namespace {

// Everything an opening deal decides, by card name.
struct Opening {
    QStringList deck;
    QStringList hand;
    QStringList shields;
    QStringList pulseSeals;
    QStringList starSeals;

    bool operator==(const Opening&) const = default;
};

void PrintTo(const Opening& opening, std::ostream* out) {
    *out << "hand " << opening.hand.join(u',').toStdString() << "; shields "
         << opening.shields.join(u',').toStdString();
}

Opening OpeningOnTable() {
    Opening opening;
    opening.deck = Names(FunctionInstance::deck->cards);
    opening.hand = Names(FunctionInstance::hand->cards);
    for (const Shield* shield : FunctionInstance::shieldZone->shields)
        opening.shields << Names(shield->cards).join(u'+');
    if (const auto& pulse = FunctionInstance::forbidden->pulse)
        opening.pulseSeals = Names(pulse->seal);
    if (const auto& star = FunctionInstance::forbidden->star)
        opening.starSeals = Names(star->seal);
    return opening;
}

// 40 distinct cards with both forbidden layouts: seals, shields, hand and deck all vary.
QByteArray FlaggedDeck() {
    return "True\nTrue\n" + NumberedDeck(40).mid(12);
}

QString SeedText() {
    const platform::UiElement* seed = platform::Engine::Get().ui().Find(QStringLiteral("Seed"));
    return seed && seed->text() ? seed->text()->text() : QStringLiteral("<no Seed text>");
}

// The opening dealt with the menu's seed, on a table whose process random source has its
// own seed.
Opening DealtWith(std::optional<quint32> menuSeed, quint32 processSeed,
                  std::optional<quint32>* gameSeed = nullptr) {
    SpineTable table(processSeed);
    ExecParameters::seed = menuSeed;
    table.Open(FlaggedDeck(), 5, 5);
    if (gameSeed)
        *gameSeed = GameSeed::current;
    return OpeningOnTable();
}

TEST(GameSeed, AMenuSeedDealsTheSameOpeningWhateverTheProcessSeed) {
    std::optional<quint32> seed;
    const Opening opening = DealtWith(123456, 1, &seed);
    EXPECT_EQ(seed, 123456u);
    EXPECT_EQ(opening.pulseSeals.size(), 6);
    EXPECT_EQ(opening.starSeals.size(), 4);
    EXPECT_EQ(opening.shields.size(), 5);
    EXPECT_EQ(opening.hand.size(), 5);
    EXPECT_EQ(DealtWith(123456, 2), opening);
    EXPECT_EQ(DealtWith(123456, 99), opening);
    EXPECT_NE(DealtWith(123457, 1), opening);
}

// A shared number must deal the same opening in every later version: this order is the
// one the seed gave when seeds were first shown, and changing the shuffle breaks it.
TEST(GameSeed, ASeedKeepsItsOpeningAcrossVersions) {
    SpineTable table(1);
    ExecParameters::seed = 2024;
    table.Open(NumberedDeck(10), 3, 2);
    const Opening opening = OpeningOnTable();
    EXPECT_EQ(opening.shields, QStringList({"Card 4", "Card 7"}));
    EXPECT_EQ(opening.hand, QStringList({"Card 9", "Card 5", "Card 6"}));
    EXPECT_EQ(opening.deck, QStringList({"Card 3", "Card 2", "Card 10", "Card 1", "Card 8"}));
}

// Without a menu seed each game draws its seed from the process random source: --seed N
// repeats the games of a run, and the seed shown deals that opening again when typed.
TEST(GameSeed, WithoutAMenuSeedTheGameSeedComesFromTheRandomSource) {
    std::optional<quint32> first;
    std::optional<quint32> again;
    std::optional<quint32> other;
    const Opening opening = DealtWith(std::nullopt, 11, &first);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(DealtWith(std::nullopt, 11, &again), opening);
    EXPECT_EQ(again, first);
    EXPECT_NE(DealtWith(std::nullopt, 12, &other), opening);
    EXPECT_NE(other, first);
    EXPECT_EQ(DealtWith(*first, 12), opening);
}

TEST(GameSeed, TheTableShowsItsSeedSmall) {
    SpineTable table;
    ExecParameters::seed = 4294967295u;
    table.Open(NumberedDeck(12), 5, 5);
    EXPECT_EQ(SeedText(), QStringLiteral("シード 4294967295"));

    // No deck dealt, no seed: neither a missing deck file nor an empty setting has one.
    ExecParameters::deckFile.clear();
    table.OpenScreen();
    EXPECT_EQ(GameSeed::current, std::nullopt);
    EXPECT_EQ(SeedText(), QString());
}

// The seed is all the table needs to deal its first opening again, however its cards went
// back into the deck: played, reset, shuffled.
TEST(GameSeed, TheFirstOpeningComesAgainFromTheSeedAfterPlay) {
    SpineTable table(5);
    table.Open(FlaggedDeck(), 5, 5);
    const Opening first = OpeningOnTable();
    const quint32 seed = *GameSeed::current;

    DrawInto(FunctionInstance::hand, 3);
    DrawInto(FunctionInstance::mana, 2);
    FunctionInstance::hand->Move(FunctionInstance::hand->cards.first(),
                                 FunctionInstance::graveyard);
    Reset::ResetCard();
    ASSERT_NE(OpeningOnTable(), first) << "a reset deals at random";
    FunctionInstance::deck->Shuffle();

    Reset::ResetCard(seed);
    EXPECT_EQ(OpeningOnTable(), first);
    EXPECT_EQ(FunctionInstance::shieldZone->shields.first()->name, QStringLiteral("1"));
    EXPECT_EQ(GameSeed::current, seed);
}

struct ParseCase {
    const char* text;
    std::optional<quint32> seed;
};

TEST(GameSeed, ReadsWholeNumbersFromZeroTo32Bits) {
    const ParseCase cases[] = {
        {"0", 0u},
        {" 42 ", 42u},
        {"+7", 7u},
        {"-0", 0u},
        {"4294967295", 4294967295u},
        {"0004294967295", 4294967295u},
        {"-1", std::nullopt},
        {"4294967296", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"+", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"１２", std::nullopt},
        {"3.5", std::nullopt},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(GameSeed::Parse(QString::fromUtf8(c.text)), c.seed) << '"' << c.text << '"';
}

} // namespace
} // namespace spine
