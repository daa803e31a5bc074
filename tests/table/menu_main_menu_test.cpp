/*
 * Drives the main menu on its real screen file: the deck list, the hand and shield fields, and the
 * buttons that leave the menu. What the menu takes is read back from the static fields of
 * ExecParameters, which outlive a screen. A test therefore sets them before Open and checks them
 * after the press. Screen 0 is the menu, 1 the editor and 2 the play table.
 */
#include "deckfile/exec_parameters.h"
#include "menu/main_menu.h"
#include "menu_fixture.h"

#include <QDir>
#include <QFileInfo>

namespace {

class MenuMainMenu : public MenuFixture {};

TEST_F(MenuMainMenu, FirstStartMakesAnEmptyDeckFolder) {
    Open(0);
    EXPECT_EQ(ExecParameters::deckFolder, DeckFolder());
    EXPECT_TRUE(QFileInfo(DeckFolder()).isDir());
    EXPECT_TRUE(Options().isEmpty());
    EXPECT_EQ(TextAt("update"), "ver. " + services_.Version());
    EXPECT_FALSE(services_.Version().isEmpty());

    // No deck: "OK" does nothing, "Edit" opens the editor with the current deck kept.
    ExecParameters::deckFile = "kept";
    // Press tells only that the button took the press, so it is true even though the menu stays.
    ASSERT_TRUE(Press("OK"));
    EXPECT_EQ(engine_.screenIndex(), 0);
    // Without a deck "OK" stops before the number fields, whereas "Edit" below goes on and takes
    // the 5 from the hand field.
    EXPECT_EQ(ExecParameters::handNum, 0);
    ASSERT_TRUE(Press("Edit"));
    EXPECT_EQ(engine_.screenIndex(), 1);
    EXPECT_EQ(ExecParameters::deckFile, "kept");
    EXPECT_EQ(ExecParameters::handNum, 5);
}

// The list holds the decks alone, index for index with the files "OK" takes.
TEST_F(MenuMainMenu, ListsTheDecksAndTakesTheChosenOne) {
    WriteDeck("A", "False\nFalse\n");
    WriteDeck("B", "False\nFalse\n");
    WriteDeck("C", "False\nFalse\n");
    // Three entries the list must leave out: a file with an upper-case ending, a folder named like
    // a deck and a file of another kind.
    ASSERT_TRUE(QFile::rename(DeckPath("C"), DeckFolder() + "/C.TXT"));
    ASSERT_TRUE(QDir().mkpath(DeckFolder() + "/Dir.txt"));
    QFile(DeckFolder() + "/notes.md").open(QIODevice::WriteOnly);
    Open(0);
    // The test relies on no order of the list: each index is checked against the name shown there,
    // and the names are sorted only at the end.
    QStringList options = Options();
    ASSERT_EQ(options.size(), 2);
    for (int i = 0; i < options.size(); ++i) {
        SCOPED_TRACE(i);
        // "OK" leaves the menu, so each round needs it opened again.
        Open(0);
        ASSERT_TRUE(Choose("deck", i));
        ASSERT_TRUE(Press("OK"));
        EXPECT_EQ(engine_.screenIndex(), 2);
        EXPECT_EQ(ExecParameters::deckFile, DeckPath(options[i]));
    }
    options.sort();
    EXPECT_EQ(options, QStringList({"A", "B"}));
}

TEST_F(MenuMainMenu, PreselectsTheCurrentDeck) {
    WriteDeck("A", "False\nFalse\n");
    WriteDeck("B", "False\nFalse\n");
    Open(0);
    const QStringList options = Options();
    ASSERT_EQ(options.size(), 2);
    // Index 0 is also the answer when nothing matches, so only the second deck proves a match. The
    // doubled slash leads to the same file but is another text, and falls back to 0.
    const struct {
        const char* what;
        QString deckFile;
        int chosen;
    } cases[] = {
        {"none", "", 0},
        {"the second", DeckPath(options[1]), 1},
        {"the first", DeckPath(options[0]), 0},
        {"a deleted one", DeckPath("Gone"), 0},
        {"not the exact path", DeckFolder() + "//" + options[1] + ".txt", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExecParameters::deckFile = c.deckFile;
        Open(0);
        EXPECT_EQ(Chosen(), c.chosen);
        EXPECT_EQ(TextAt("deck"), options[c.chosen]);
        // Opening the menu only selects an entry. The current deck stays as it was, even when it
        // is not in the list.
        EXPECT_EQ(ExecParameters::deckFile, c.deckFile);
    }
}

struct NumberCase {
    const char* hand;
    const char* shield;
    int screen; // 0: the action stopped
    // Both numbers start each round at -1, so -1 here means the field was not taken: "4" with an
    // empty shield gives 4 and -1.
    qint32 handNum;
    qint32 shieldNum;
};

// "OK" and "Edit" read both fields; the first that is not a whole number stops the action
// there, after the deck and any number before it were taken.
TEST_F(MenuMainMenu, ReadsTheNumbersOrStops) {
    WriteDeck("A", "False\nFalse\n");
    const NumberCase cases[] = {
        {"5", "5", 2, 5, 5},   {"0", "-3", 2, 0, -3}, {"007", "12", 2, 7, 12}, {"", "5", 0, -1, -1},
        {"-", "5", 0, -1, -1}, {"4", "", 0, 4, -1},   {"4", "-", 0, 4, -1},
    };
    for (const char* button : {"OK", "Edit"}) {
        for (const NumberCase& c : cases) {
            SCOPED_TRACE(std::string(button) + " hand '" + c.hand + "' shield '" + c.shield + "'");
            // Cleared so that the check below shows the deck was taken even when a number then
            // stopped the action.
            ExecParameters::deckFile.clear();
            ExecParameters::handNum = -1;
            ExecParameters::shieldNum = -1;
            Open(0);
            ASSERT_TRUE(Type("hand", c.hand));
            ASSERT_TRUE(Type("shield", c.shield));
            // Makes sure the field kept the text, a lone minus sign included, so that the cases
            // test the reading and not the typing.
            ASSERT_EQ(TextAt("hand"), c.hand);
            ASSERT_EQ(TextAt("shield"), c.shield);
            ASSERT_TRUE(Press(button));
            // The table holds the screen for "OK"; a case that goes on leads to screen 1 with
            // "Edit".
            const int expected = c.screen == 0 ? 0 : (QString(button) == "OK" ? 2 : 1);
            EXPECT_EQ(engine_.screenIndex(), expected);
            EXPECT_EQ(ExecParameters::deckFile, DeckPath("A"));
            EXPECT_EQ(ExecParameters::handNum, c.handNum);
            EXPECT_EQ(ExecParameters::shieldNum, c.shieldNum);
            EXPECT_EQ(Shown("Message"), c.screen == 0);
        }
    }
}

TEST_F(MenuMainMenu, ExitAndReadme) {
    Open(0);
    ASSERT_TRUE(Press("OpenURL"));
    // Two empty addresses would compare equal, so the next check needs this one.
    EXPECT_FALSE(MainMenu::ReadmeUrl().isEmpty());
    EXPECT_EQ(services_.openedUrl(), MainMenu::ReadmeUrl());
    EXPECT_FALSE(services_.quitRequested());
    ASSERT_TRUE(Press("Exit"));
    EXPECT_TRUE(services_.quitRequested());
}

// From the menu to the editor and back: a deck saved there is listed and chosen here.
TEST_F(MenuMainMenu, EditorSavesWhatTheMenuThenOffers) {
    Open(0);
    ASSERT_TRUE(Press("Edit"));
    // The first frame of a new screen starts its behaviours, so it has to run before the fields
    // are used.
    Frames(1);
    ASSERT_TRUE(Type("DeckName", "Fresh"));
    ASSERT_TRUE(Press("AddCard"));
    ASSERT_TRUE(Type("DeckList/Viewport/Content/#0/Name", "Card A"));
    ASSERT_TRUE(Press("Save"));
    ASSERT_TRUE(Press("Return"));
    Frames(1);
    EXPECT_EQ(Options(), QStringList({"Fresh"}));
    ASSERT_TRUE(Press("OK"));
    EXPECT_EQ(engine_.screenIndex(), 2);
    EXPECT_EQ(ExecParameters::deckFile, DeckPath("Fresh"));
    // Only the name was typed, so colour 0 and count 4 are what a new row starts with.
    EXPECT_EQ(ReadDeck("Fresh"), "False\nFalse\nCard A,0,4\n");
}

} // namespace
