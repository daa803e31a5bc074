#include "deckfile/exec_parameters.h"
#include "menu_fixture.h"

#include <optional>

namespace {

class MenuSeed : public MenuFixture {};

struct SeedCase {
    const char* text;
    bool switches;
    std::optional<quint32> seed;
};

// "OK" and "Edit" take the seed field after the numbers: blank deals at random, a whole
// number from 0 to 4294967295 is the seed, anything else stays on the menu with a notice.
TEST_F(MenuSeed, TakesTheSeedOrSaysWhatIsWrong) {
    WriteDeck("A", "False\nFalse\nCard,1,10\n");
    const SeedCase cases[] = {
        {"", true, std::nullopt}, {"   ", true, std::nullopt},       {"77", true, 77u},
        {" 0 ", true, 0u},        {"4294967295", true, 4294967295u}, {"abc", false, 5u},
        {"-1", false, 5u},        {"4294967296", false, 5u},         {"１２", false, 5u},
    };
    for (const char* button : {"OK", "Edit"}) {
        for (const SeedCase& c : cases) {
            SCOPED_TRACE(std::string(button) + " seed '" + c.text + "'");
            ExecParameters::seed = 5;
            Open(0);
            EXPECT_EQ(TextAt("seed"), QString()) << "the field starts empty every time";
            ASSERT_TRUE(Type("seed", QString::fromUtf8(c.text)));
            ASSERT_TRUE(Press(button));
            const int expected = !c.switches ? 0 : (QString(button) == "OK" ? 2 : 1);
            EXPECT_EQ(engine_.screenIndex(), expected);
            EXPECT_EQ(ExecParameters::seed, c.seed);
            EXPECT_EQ(Shown("Message"), !c.switches);
            if (!c.switches) {
                EXPECT_EQ(TextAt("Message"),
                          QStringLiteral("シードは0から4294967295までの数字で入れてください"));
            }
        }
    }
}

// A number that does not read stops the action first: the seed is not taken then.
TEST_F(MenuSeed, ABadNumberStopsBeforeTheSeed) {
    WriteDeck("A", "False\nFalse\n");
    ExecParameters::seed = 5;
    Open(0);
    ASSERT_TRUE(Type("hand", "x"));
    ASSERT_TRUE(Type("seed", "9"));
    ASSERT_TRUE(Press("OK"));
    EXPECT_EQ(engine_.screenIndex(), 0);
    EXPECT_EQ(ExecParameters::seed, 5u);
    EXPECT_EQ(TextAt("Message"), QStringLiteral("手札の枚数を数字で入れてください"));
}

} // namespace
