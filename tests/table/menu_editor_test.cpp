/*
 * Drives the deck editor on screen 1 through its buttons, fields and toggles, then checks the
 * labels, the rows, the deck files and ExecParameters. Tests write their decks before Open(1),
 * which loads the screen from what the folder and ExecParameters::deckFile hold at that moment.
 * The action helpers run one frame each, so their effects can be read on the next line. Rows are
 * addressed by their place in the list, which shifts when a row above is added or removed, so
 * later steps depend on earlier ones.
 */
#include "deckfile/exec_parameters.h"
#include "menu/deck_editor.h"
#include "menu_fixture.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

// Adds a deck folder that exists before the first Open, and short paths for rows and colour
// labels. A test that writes no deck starts with an editor that has no rows.
class MenuEditor : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The base SetUp clears deckFolder with the other parameters, so the folder has to be set
        // after it.
        ExecParameters::deckFolder = DeckFolder();
        ASSERT_TRUE(QDir().mkpath(DeckFolder()));
    }

    // The index starts at 0 and counts card rows and multi-face rows together: below one card row,
    // the first multi-face row is #1. A multi-face row keeps its count and delete button under
    // Face1.
    static QString Row(int index, const QString& part) {
        return QStringLiteral("DeckList/Viewport/Content/#%1/%2").arg(index).arg(part);
    }
    // The counts come as text in the fixed order W, U, B, R, G, so 4, 0, 0, 4, 0 means 4 in W and
    // 4 in R.
    QStringList Colours() const {
        QStringList counts;
        for (const char* colour : {"W", "U", "B", "R", "G"})
            counts << TextAt(QStringLiteral("DeckNum/%1/Count").arg(colour));
        return counts;
    }
    // Lets a shown notice run out.
    void WaitOutNotice() { Frames(60 * 6); }
};

TEST_F(MenuEditor, TotalsWithPulseAndEmptyList) {
    Open(1);
    // The pulse counts as one card of the main total even with no rows, and it belongs to no
    // colour.
    ASSERT_TRUE(SetToggle("Pulse", true));
    EXPECT_EQ(TextAt("DeckNum/Deck/Count"), QStringLiteral("メイン : 1枚　超次元 : 0枚"));
    EXPECT_EQ(Colours(), QStringList({"0", "0", "0", "0", "0"}));
    // The star adds nothing to either total, so the main one stays at 1.
    ASSERT_TRUE(SetToggle("Star", true));
    EXPECT_EQ(TextAt("DeckNum/Deck/Count"), QStringLiteral("メイン : 1枚　超次元 : 0枚"));
}

// A two-colour card counts once in each colour; faces of multi-face cards count in none.
TEST_F(MenuEditor, TotalsPerColour) {
    Open(1);
    ASSERT_TRUE(Press("AddCard"));
    ASSERT_TRUE(SetToggle(Row(0, "ToggleW"), true));
    ASSERT_TRUE(SetToggle(Row(0, "ToggleR"), true));
    ASSERT_TRUE(Type(Row(0, "Num"), "4"));
    ASSERT_TRUE(Press("AddCardHD"));
    // This row's 2 copies go into the second total only, and U stays at 0 although the face has it
    // on.
    ASSERT_TRUE(SetToggle(Row(1, "Face1/ToggleU"), true));
    ASSERT_TRUE(Type(Row(1, "Face1/Num"), "2"));
    EXPECT_EQ(TextAt("DeckNum/Deck/Count"), QStringLiteral("メイン : 4枚　超次元 : 2枚"));
    EXPECT_EQ(Colours(), QStringList({"4", "0", "0", "4", "0"}));

    // A count that does not read keeps the labels as they were, whatever else changes.
    ASSERT_TRUE(Type(Row(0, "Num"), ""));
    // The new card row brings a count of 4, which must not show while row 0 has no readable count.
    ASSERT_TRUE(Press("AddCard"));
    EXPECT_EQ(TextAt("DeckNum/Deck/Count"), QStringLiteral("メイン : 4枚　超次元 : 2枚"));
    ASSERT_TRUE(Type(Row(0, "Num"), "-"));
    EXPECT_EQ(Colours(), QStringList({"4", "0", "0", "4", "0"}));
    // Now both card rows read: 3 + 4 = 7. The added row has no colour, so W and R show 3.
    ASSERT_TRUE(Type(Row(0, "Num"), "3"));
    EXPECT_EQ(TextAt("DeckNum/Deck/Count"), QStringLiteral("メイン : 7枚　超次元 : 2枚"));
    EXPECT_EQ(Colours(), QStringList({"3", "0", "0", "3", "0"}));

    // A removed row is out of the totals in the frame it goes.
    ASSERT_TRUE(Press(Row(0, "Del")));
    EXPECT_EQ(TextAt("DeckNum/Deck/Count"), QStringLiteral("メイン : 4枚　超次元 : 2枚"));
    EXPECT_EQ(Colours(), QStringList({"0", "0", "0", "0", "0"}));
}

TEST_F(MenuEditor, CardRowsStayAboveHyperdimensionRows) {
    // Three fields make a card row; five make a multi-face row of two faces and one count. X
    // stands between the cards in the file, and loading has to move it below B.
    WriteDeck("Order", "False\nFalse\nA,0,1\nX,0,Y,0,1\nB,0,1\n");
    Open(1);
    ASSERT_EQ(Rows(), QStringList({"card:A,0,1", "card:B,0,1", "hd:X,0,Y,0,,0,1"}));
    ASSERT_TRUE(Press("AddCard"));
    EXPECT_EQ(Rows(), QStringList({"card:A,0,1", "card:B,0,1", "card:,0,4", "hd:X,0,Y,0,,0,1"}));
    ASSERT_TRUE(Press("AddCardHD"));
    EXPECT_EQ(Rows().last(), "hd:,0,,0,,0,4");
    EXPECT_EQ(Rows().size(), 5);

    // Each row's delete button removes that row alone.
    ASSERT_TRUE(Press(Row(1, "Del")));
    EXPECT_EQ(Rows(), QStringList({"card:A,0,1", "card:,0,4", "hd:X,0,Y,0,,0,1", "hd:,0,,0,,0,4"}));
    // X was #3 and moved up to #2 when B went. The button under Face1 takes the whole row, not
    // just that face.
    ASSERT_TRUE(Press(Row(2, "Face1/Del")));
    EXPECT_EQ(Rows(), QStringList({"card:A,0,1", "card:,0,4", "hd:,0,,0,,0,4"}));
    ASSERT_TRUE(Press("AddCard"));
    EXPECT_EQ(Rows(), QStringList({"card:A,0,1", "card:,0,4", "card:,0,4", "hd:,0,,0,,0,4"}));
}

TEST_F(MenuEditor, ClearKeepsTheNameAndSavesOnlyTheHeader) {
    // Both flags start as True, so the False lines read back at the end can only come from Clear.
    WriteDeck("Kept", "True\nTrue\nA,1,2\nX,0,Y,0,1\n");
    Open(1);
    ASSERT_TRUE(Press("Clear"));
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_FALSE(IsOn("Star"));
    EXPECT_FALSE(IsOn("Pulse"));
    EXPECT_EQ(TextAt("DeckName"), "Kept");
    // The current deck and the name field still point at Kept, so the Save below writes over that
    // file.
    EXPECT_EQ(ExecParameters::deckFile, DeckPath("Kept"));
    ASSERT_TRUE(Press("Save"));
    EXPECT_EQ(ReadDeck("Kept"), "False\nFalse\n");
}

TEST_F(MenuEditor, SaveAddsTheDeckAndLoadsItBack) {
    WriteDeck("Old", "False\nFalse\nOld Card,1,1\n");
    Open(1);
    ASSERT_TRUE(Type("DeckName", "New"));
    ASSERT_TRUE(Press(Row(0, "Del")));
    ASSERT_TRUE(Press("AddCardHD"));
    ASSERT_TRUE(Type(Row(0, "Face1/Name"), "Only Face"));
    ASSERT_TRUE(Type(Row(0, "Face1/Num"), "2"));
    ASSERT_TRUE(Press("Save"));

    // The unnamed second face is written as "-" and the unnamed third is left out.
    EXPECT_EQ(ReadDeck("New"), "False\nFalse\nOnly Face,0,-,0,2\n");
    EXPECT_EQ(ReadDeck("Old"), "False\nFalse\nOld Card,1,1\n");
    ASSERT_EQ(Options().size(), 2);
    EXPECT_EQ(TextAt("deck"), "New");
    EXPECT_EQ(ExecParameters::deckFile, DeckPath("New"));
    // The "-" in the second face shows that the rows were read back from the file: in the new row
    // that name was empty.
    EXPECT_EQ(Rows(), QStringList({"hd:Only Face,0,-,0,,0,2"}));

    // Saving under an existing name replaces that file, no question asked.
    ASSERT_TRUE(Type("DeckName", "Old"));
    ASSERT_TRUE(Press("Save"));
    EXPECT_EQ(ReadDeck("Old"), "False\nFalse\nOnly Face,0,-,0,2\n");
    EXPECT_EQ(TextAt("deck"), "Old");
    EXPECT_EQ(Options().size(), 2);
    // The player is told what was saved, under which name.
    EXPECT_TRUE(Shown("Message"));
    EXPECT_EQ(TextAt("Message"), "保存しました: Old");
}

// A name that is not a plain file name is not saved and nothing anywhere changes.
TEST_F(MenuEditor, RefusedNamesTouchNothing) {
    WriteDeck("Deck", "False\nFalse\nCard A,8,4\n");
    // The tree starts above the data folder, so even "../../outside" would leave a file that shows
    // in the comparison.
    const QStringList before = Tree();
    const QStringList names{"",
                            ".",
                            "..",
                            "../outside",
                            "../../outside",
                            "sub/deck",
                            "back\\slash",
                            "tab\tname",
                            QStringLiteral("bell\u0007")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        Open(1);
        ASSERT_TRUE(Type("DeckName", name));
        // The field takes each name as typed, control characters included, so it is Save that
        // refuses it.
        ASSERT_EQ(TextAt("DeckName"), name);
        ASSERT_TRUE(Press("Save"));
        EXPECT_EQ(Tree(), before);
        EXPECT_EQ(ExecParameters::deckFile, DeckPath("Deck"));
        EXPECT_TRUE(Shown("Message"));
        EXPECT_EQ(Options(), QStringList({"Deck"}));
    }
}

// A name or count holding a comma would come back as other fields: not saved.
TEST_F(MenuEditor, CommaInANameIsNotSaved) {
    WriteDeck("Deck", "False\nFalse\nCard A,8,4\n");
    Open(1);
    ASSERT_TRUE(Type(Row(0, "Name"), "Card, A"));
    ASSERT_TRUE(Press("Save"));
    EXPECT_EQ(ReadDeck("Deck"), "False\nFalse\nCard A,8,4\n");
    EXPECT_TRUE(Shown("Message"));
    EXPECT_EQ(TextAt(Row(0, "Name")), "Card, A");

    // With the first row readable again, only the comma in the third face can stop the next save.
    ASSERT_TRUE(Type(Row(0, "Name"), "Card A"));
    ASSERT_TRUE(Press("AddCardHD"));
    ASSERT_TRUE(Type(Row(1, "Face3/Name"), "x,y"));
    ASSERT_TRUE(Press("Save"));
    EXPECT_EQ(ReadDeck("Deck"), "False\nFalse\nCard A,8,4\n");
}

TEST_F(MenuEditor, FailedWriteChangesNothing) {
    WriteDeck("Deck", "False\nFalse\n");
    // A directory that already has the deck's file name makes opening it for writing fail,
    // whatever the user's permissions. It is not offered as a deck either.
    ASSERT_TRUE(QDir().mkpath(DeckFolder() + "/Blocked.txt"));
    Open(1);
    const QStringList before = Tree();
    ASSERT_TRUE(Type("DeckName", "Blocked"));
    ASSERT_TRUE(Press("Save"));
    EXPECT_TRUE(Shown("Message"));
    EXPECT_EQ(ExecParameters::deckFile, DeckPath("Deck"));
    EXPECT_EQ(Options(), QStringList({"Deck"}));
    EXPECT_EQ(Tree(), before);

    // The notice goes away by itself, but the typed name stays in the field for another try.
    WaitOutNotice();
    EXPECT_FALSE(Shown("Message"));
    EXPECT_EQ(TextAt("DeckName"), "Blocked");
}

TEST_F(MenuEditor, OpensOnTheCurrentDeckAndLoadsTheChosenOne) {
    WriteDeck("One", "False\nFalse\nFirst,1,1\n");
    WriteDeck("Two", "True\nFalse\nSecond,2,2\n");
    Open(1);
    // The order is read from the list instead of assumed, so the test holds whichever deck comes
    // first.
    const QStringList options = Options();
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(Chosen(), 0);
    EXPECT_EQ(TextAt("DeckName"), options[0]);

    ExecParameters::deckFile = DeckPath(options[1]);
    Open(1);
    EXPECT_EQ(Chosen(), 1);
    EXPECT_EQ(TextAt("DeckName"), options[1]);

    // A current deck that is not in the folder falls back to the first entry, and deckFile is
    // changed to match.
    ExecParameters::deckFile = DeckPath("Gone");
    Open(1);
    EXPECT_EQ(Chosen(), 0);
    EXPECT_EQ(ExecParameters::deckFile, DeckPath(options[0]));

    // Choosing another entry replaces the rows at once; edits are dropped.
    ASSERT_TRUE(Type(Row(0, "Num"), "9"));
    ASSERT_TRUE(Choose("deck", 1));
    // Only Two has its first flag on, so this one value decides both the expected row and the
    // expected toggle.
    const bool twoSecond = options[1] == "Two";
    EXPECT_EQ(Rows(), QStringList({twoSecond ? "card:Second,2,2" : "card:First,1,1"}));
    EXPECT_EQ(IsOn("Star"), twoSecond);
    EXPECT_EQ(TextAt("DeckName"), options[1]);
    EXPECT_EQ(ExecParameters::deckFile, DeckPath(options[1]));
}

TEST_F(MenuEditor, DeleteRemovesTheShownDeck) {
    WriteDeck("One", "False\nFalse\nFirst,1,1\n");
    WriteDeck("Two", "False\nFalse\nSecond,2,2\n");
    Open(1);
    // Which deck is shown first depends on the list's order, so both names are worked out from the
    // dropdown.
    const QString shown = TextAt("deck");
    const QString other = shown == "One" ? "Two" : "One";
    ASSERT_TRUE(Press("Delete"));
    EXPECT_FALSE(QFile::exists(DeckPath(shown)));
    EXPECT_EQ(Options(), QStringList({other}));
    EXPECT_EQ(ExecParameters::deckFile, DeckPath(other));
    EXPECT_EQ(TextAt("DeckName"), other);
    EXPECT_EQ(TextAt("Message"), QStringLiteral("削除しました: %1").arg(shown));

    // The last deck: the list empties, the rows stay, no deck is current.
    const QStringList rows = Rows();
    ASSERT_TRUE(Press("Delete"));
    // Tree lists directories too: the deck file is gone, but its folder stays.
    EXPECT_EQ(Tree(), QStringList({"data", "data/Deck"}));
    EXPECT_TRUE(Options().isEmpty());
    EXPECT_TRUE(ExecParameters::deckFile.isEmpty());
    EXPECT_EQ(Rows(), rows);

    // Nothing shown: nothing deleted, the current deck cleared all the same.
    WaitOutNotice();
    ExecParameters::deckFile = DeckPath("Elsewhere");
    ASSERT_TRUE(Press("Delete"));
    EXPECT_TRUE(ExecParameters::deckFile.isEmpty());
    EXPECT_FALSE(Shown("Message"));
}

// The shown name is checked like a typed one: it never reaches out of the deck folder.
TEST_F(MenuEditor, DeleteRefusesAShownPath) {
    WriteDeck("Deck", "False\nFalse\n");
    // The file lies one folder above the decks, exactly where "../victim" with ".txt" added would
    // lead.
    QFile victim(DataFolder() + "/victim.txt");
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.close();
    Open(1);
    const QStringList before = Tree();
    // No file name can hold a slash, so the dropdown could not offer this text; it is written
    // straight into the label.
    engine_.ui().Find("deck/Label")->text()->SetText("../victim");
    ASSERT_TRUE(Press("Delete"));
    EXPECT_EQ(Tree(), before);
    EXPECT_TRUE(Shown("Message"));
    // The refused delete still leaves no deck current.
    EXPECT_TRUE(ExecParameters::deckFile.isEmpty());
}

TEST_F(MenuEditor, TextWindowOpensClosesAndLoads) {
    Open(1);
    EXPECT_FALSE(Shown("TextWindow"));
    ASSERT_TRUE(Press("OpenTextWindow"));
    EXPECT_TRUE(Shown("TextWindow"));
    ASSERT_TRUE(Press("TextWindow/Close"));
    EXPECT_FALSE(Shown("TextWindow"));
    ASSERT_TRUE(Press("OpenTextWindow"));
    ASSERT_TRUE(Type("TextWindow/InputField", "4 x Card A"));
    ASSERT_TRUE(Press("TextWindow/Load"));
    EXPECT_FALSE(Shown("TextWindow"));
    // The number before the "x" becomes the count. The line gives no colour, so the mask is 0.
    EXPECT_EQ(Rows(), QStringList({"card:Card A,0,4"}));
}

TEST_F(MenuEditor, ReturnAndPlaySwitchScreens) {
    WriteDeck("Deck", "False\nFalse\n");
    Open(1);
    ASSERT_TRUE(Press("Return"));
    EXPECT_EQ(engine_.screenIndex(), 0);
    // Return has left the editor, so it is opened again before Play can be pressed.
    Open(1);
    ASSERT_TRUE(Press("Play"));
    EXPECT_EQ(engine_.screenIndex(), 2);
    EXPECT_EQ(ExecParameters::deckFile, DeckPath("Deck"));
}

} // namespace

namespace {

// The totals are counted after a change of a row or of "Pulse", not on every frame: a
// label written over in between stays until something changes.
TEST_F(MenuEditor, TotalsAreCountedAgainOnlyAfterAChange) {
    WriteDeck("Deck", "False\nFalse\nA,8,4\nX,1,Y,2,2\n");
    Open(1);
    const QString summary = QStringLiteral("メイン : 4枚　超次元 : 2枚");
    ASSERT_EQ(TextAt("DeckNum/Deck/Count"), summary);
    engine_.ui().Find("DeckNum/Deck/Count")->text()->SetText("stale");
    Frames(5);
    EXPECT_EQ(TextAt("DeckNum/Deck/Count"), "stale");

    // The steps run in order on one editor and build on each other: typing makes the main total 5,
    // the pulse 6, and the new row's 4 copies make it 10. That row goes in at #1, which moves the
    // multi-face row to #2.
    const struct {
        const char* what;
        std::function<bool()> act;
        // With nullptr the step only has to replace the stale text; the new total is not compared.
        const char* expected;
    } changes[] = {
        {"count typed", [&] { return Type(Row(0, "Num"), "5"); }, "メイン : 5枚　超次元 : 2枚"},
        {"colour toggled", [&] { return SetToggle(Row(0, "ToggleW"), true); },
         "メイン : 5枚　超次元 : 2枚"},
        {"pulse on", [&] { return SetToggle("Pulse", true); }, "メイン : 6枚　超次元 : 2枚"},
        {"row added", [&] { return Press("AddCard"); }, nullptr},
        {"multi-face count typed", [&] { return Type(Row(2, "Face1/Num"), "3"); },
         "メイン : 10枚　超次元 : 3枚"},
        {"row deleted", [&] { return Press(Row(0, "Del")); }, nullptr},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        // Toggling a colour leaves the total as it was, so only this marker can show that the
        // label was written again.
        engine_.ui().Find("DeckNum/Deck/Count")->text()->SetText("stale");
        ASSERT_TRUE(change.act());
        EXPECT_NE(TextAt("DeckNum/Deck/Count"), "stale");
        if (change.expected) {
            EXPECT_EQ(TextAt("DeckNum/Deck/Count"), QString::fromUtf8(change.expected));
        }
    }
    Frames(2);
    // Deleting the first row took its 5 copies from 10; the 5 left are the added row's 4 and the
    // pulse.
    EXPECT_EQ(TextAt("DeckNum/Deck/Count"), QStringLiteral("メイン : 5枚　超次元 : 3枚"));
}

} // namespace

namespace {

// A pasted text past the bound is refused whole with a notice; one at the bound goes in.
TEST_F(MenuEditor, TextWindowRefusesATextPastItsBound) {
    Open(1);
    ASSERT_TRUE(Press("OpenTextWindow"));
    const QString atBound(DeckEditor::MaxPasteChars, u'x');
    ASSERT_TRUE(Type("TextWindow/InputField", "4 x Card A"));
    // Type answers true although the field keeps its old text, so the refusal shows only in the
    // text and the notice.
    ASSERT_TRUE(Type("TextWindow/InputField", atBound + u'x'));
    EXPECT_EQ(TextAt("TextWindow/InputField"), "4 x Card A");
    EXPECT_TRUE(Shown("Message"));
    EXPECT_EQ(TextAt("Message"), QStringLiteral("貼り付けた文が長すぎます（100000文字まで）"));
    ASSERT_TRUE(Type("TextWindow/InputField", atBound));
    // Comparing sizes keeps a failure from printing the whole text.
    EXPECT_EQ(TextAt("TextWindow/InputField").size(), atBound.size());
}

} // namespace
