/*
 * Checks card path parsing from both sides: one table of texts must parse to exact values and
 * print back unchanged, the other must yield no path at all.
 */
#include "script/card_path.h"

#include <gtest/gtest.h>

namespace script {
namespace {

using Zone = CardPath::Zone;

struct ValidCase {
    const char* text;
    // The second member is -1 except for shields and creatures, which take two numbers:
    // "shields/4/1" gives 4, then 1. "forbidden/pulse/main" takes none, so both are -1.
    CardPath path;
};

TEST(CardPathParse, ReadsEveryFormAndWritesItBack) {
    const ValidCase cases[] = {
        {"deck/0", {Zone::Deck, -1, 0}},
        {"hand/12", {Zone::Hand, -1, 12}},
        {"mana/3", {Zone::Mana, -1, 3}},
        {"graveyard/0", {Zone::Graveyard, -1, 0}},
        {"hyperdimension/2", {Zone::Hyperdimension, -1, 2}},
        {"shields/4/1", {Zone::Shields, 4, 1}},
        {"creatures/0/2", {Zone::Creatures, 0, 2}},
        {"forbidden/pulse/main", {Zone::PulseMain, -1, -1}},
        {"forbidden/pulse/seal/5", {Zone::PulseSeal, -1, 5}},
        {"forbidden/star/main/4", {Zone::StarMain, -1, 4}},
        {"forbidden/star/seal/3", {Zone::StarSeal, -1, 3}},
    };
    for (const ValidCase& c : cases) {
        const std::optional<CardPath> path = CardPath::Parse(QString::fromLatin1(c.text));
        // Must be an ASSERT: it leaves the test before the lines below dereference an empty
        // optional.
        ASSERT_TRUE(path) << c.text;
        EXPECT_EQ(*path, c.path) << c.text;
        EXPECT_EQ(path->ToString(), QString::fromLatin1(c.text)) << c.text;
    }
}

TEST(CardPathParse, RejectsWhatIsNotACardPath) {
    // Mostly near misses of valid forms: "shields/1" lacks its second number, and 99999999999
    // exceeds a 32-bit int.
    const char* cases[] = {
        "",
        "deck",
        "deck/",
        "deck/x",
        "deck/-1",
        "deck/+1",
        "deck/1.0",
        "deck/ 1",
        "deck/0/1",
        "Deck/0",
        "/deck/0",
        "deck/0/",
        "deck/99999999999",
        "shields/1",
        "creatures/0/0/0",
        "creatures//0",
        "forbidden/pulse/main/0",
        "forbidden/pulse/seal",
        "forbidden/star/main",
        "forbidden/moon/seal/0",
        "forbidden/0",
    };
    // The quotes keep the empty text visible in a failure message.
    for (const char* text : cases)
        EXPECT_FALSE(CardPath::Parse(QString::fromLatin1(text))) << '"' << text << '"';
}

} // namespace
} // namespace script
