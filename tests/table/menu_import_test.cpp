/*
 * Checks how a pasted deck text becomes rows, first with DeckTextImport's functions on plain
 * strings, then through the text window of the real editor screen. The string tests cover reading
 * one line, splitting a text into lines and turning a read line into row fields. The MenuImport
 * tests start on a saved deck, so that a list that was replaced can be told from one that was
 * kept. They then compare rows, flags, totals and files.
 */
#include "deckfile/exec_parameters.h"
#include "menu/deck_editor.h"
#include "menu/deck_text_import.h"
#include "menu_fixture.h"

#include <QDir>

namespace {

// The gap is the ideographic space U+3000. With an ordinary space the same words are read as a
// plain card name, as a case below shows.
const QString Star = QStringLiteral(u"FORBIDDEN\u3000STAR");
const QString Pulse = QStringLiteral(u"\u7981\u65ad\uff5e\u5c01\u5370\u3055\u308c\u3057X\uff5e");
// The fullwidth solidus U+FF0F, which parts the faces of one card.
const QString Slash = QStringLiteral(u"\uff0f");

struct ImportCase {
    QString line;
    bool used; // false: skipped
    bool star;
    bool pulse;
    // Empty for a skipped line, but also for a used line that gives no row, such as a special name
    // alone or a card with four faces.
    QStringList faces;
    // Text, not a number: spaces are dropped and tabs stay, so "0 4" gives "04" and "\t4\t" is
    // kept whole.
    QString count;
};

TEST(MenuDeckTextImport, ReadsOneLine) {
    // One character after the x is dropped whatever it is, so "4 xCard A" gives "ard A" and "4 x "
    // gives an empty name, while "4 x" is skipped. When a line holds both special names, only the
    // star is set.
    const ImportCase cases[] = {
        {"4 x Card A", true, false, false, {"Card A"}, "4"},
        {"4x Card A", true, false, false, {"Card A"}, "4"},
        {"4 xCard A", true, false, false, {"ard A"}, "4"},
        {"2 x Front Face" + Slash + "Back Face",
         true,
         false,
         false,
         {"Front Face", "Back Face"},
         "2"},
        {"1 x Face One" + Slash + "Face Two" + Slash + "Face Three",
         true,
         false,
         false,
         {"Face One", "Face Two", "Face Three"},
         "1"},
        {"1 x A" + Slash + "B" + Slash + "C" + Slash + "D", true, false, false, {}, "1"},
        {"4 x Max Card", false, false, false, {}, ""},
        {"four x Card A", false, false, false, {}, ""},
        {"1 x " + Star, true, true, false, {}, "1"},
        {"1 x " + Star + " (2 cards)", true, true, false, {}, "1"},
        {"1 x " + Pulse, true, false, true, {}, "1"},
        {"1 x " + Star + Pulse, true, true, false, {}, "1"},
        {"1 x " + Star + Slash + "B" + Slash + "C", true, true, false, {Star, "B", "C"}, "1"},
        {"1 x " + Pulse + Slash + "B", true, false, true, {}, "1"},
        {"1 x " + Star + Slash + "B" + Slash + "C" + Slash + "D", true, true, false, {}, "1"},
        {"1 x FORBIDDEN STAR", true, false, false, {"FORBIDDEN STAR"}, "1"},
        {"4 x", false, false, false, {}, ""},
        {"4 x ", true, false, false, {""}, "4"},
        {"", false, false, false, {}, ""},
        {"Main deck", false, false, false, {}, ""},
        {"0 4 x Card A ", true, false, false, {"Card A "}, "04"},
        {"-1 x Card A", true, false, false, {"Card A"}, "-1"},
        {"\t4\t x Card A", true, false, false, {"Card A"}, "\t4\t"},
        {"4.5 x Card A", false, false, false, {}, ""},
        {"99999999999 x Card A", false, false, false, {}, ""},
        {"4 X Card A", false, false, false, {}, ""},
    };
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const std::optional<DeckTextImport::Line> read = DeckTextImport::Read(c.line);
        // A mismatch has to end the test here, because the fields below exist only for a line that
        // was used.
        ASSERT_EQ(read.has_value(), c.used);
        if (!read)
            continue;
        EXPECT_EQ(read->star, c.star);
        EXPECT_EQ(read->pulse, c.pulse);
        EXPECT_EQ(read->faces, c.faces);
        EXPECT_EQ(read->count, c.count);
    }
}

TEST(MenuDeckTextImport, SplitsAtLineFeedsAndDropsEveryCarriageReturn) {
    // Only a line feed ends a line: the lone carriage return in "C\rD" vanishes and joins the two
    // parts.
    EXPECT_EQ(DeckTextImport::Lines("4 x A\r\n2 x B\r\n\n1 x C\rD"),
              QStringList({"4 x A", "2 x B", "", "1 x CD"}));
    EXPECT_EQ(DeckTextImport::Lines(""), QStringList({""}));
}

TEST(MenuDeckTextImport, RowDataIsColourlessFaces) {
    DeckTextImport::Line line;
    line.faces = QStringList{"A", "B", "C"};
    line.count = "04";
    // Each face is followed by colour 0 and the count comes last as typed, so three faces make
    // seven fields.
    EXPECT_EQ(DeckTextImport::RowData(line), QStringList({"A", "0", "B", "0", "C", "0", "04"}));
}

class MenuImport : public MenuFixture {
protected:
    // The deck is written before the screen opens, so the editor starts with its rows as the old
    // list.
    void SetUp() override {
        MenuFixture::SetUp();
        ExecParameters::deckFolder = DeckFolder();
        WriteDeck("Deck", "False\nFalse\nOld,8,4\nOld HD,1,Other,2,1\n");
        Open(1);
    }

    // A failed assertion leaves only this helper. The calling test goes on, with the failure
    // recorded.
    void Import(const QString& text) {
        ASSERT_TRUE(Press("OpenTextWindow"));
        ASSERT_TRUE(Type("TextWindow/InputField", text));
        ASSERT_TRUE(Press("TextWindow/Load"));
    }
};

// The list is replaced: card rows in input order above hyperdimension rows in input
// order, all colourless; the name, the current deck and the files stay as they were.
TEST_F(MenuImport, ReplacesTheListAndWritesNothing) {
    const QStringList before = Tree();
    const QString text = "Main deck\r\n"
                         "4 x Card A\r\n"
                         "2 x Front" +
                         Slash +
                         "Back\r\n"
                         "\r\n"
                         "1 x " +
                         Star +
                         "\r\n"
                         "3x Card B\n"
                         "1 x One" +
                         Slash + "Two" + Slash +
                         "Three\n"
                         "4 x Max Card\n";
    Import(text);
    EXPECT_EQ(Rows(), QStringList({"card:Card A,0,4", "card:Card B,0,3", "hd:Front,0,Back,0,,0,2",
                                   "hd:One,0,Two,0,Three,0,1"}));
    EXPECT_TRUE(IsOn("Star"));
    EXPECT_FALSE(IsOn("Pulse"));
    EXPECT_EQ(TextAt("DeckName"), "Deck");
    EXPECT_EQ(ExecParameters::deckFile, DeckPath("Deck"));
    // The field holds the pasted text as a text field does, with LF line breaks.
    EXPECT_EQ(TextAt("TextWindow/InputField"), QString(text).replace("\r\n", "\n"));
    EXPECT_EQ(Options(), QStringList({"Deck"}));
    EXPECT_EQ(Tree(), before);
    // Main is 4 + 3 and hyperdimension 2 + 1. The star line sets its flag and counts in neither.
    EXPECT_EQ(TextAt("DeckNum/Deck/Count"), QStringLiteral("メイン : 7枚　超次元 : 3枚"));

    // Saving afterwards writes to the file the name field names.
    ASSERT_TRUE(Press("Save"));
    // The star makes the first header line True, and a row with two faces is written without its
    // empty third face.
    EXPECT_EQ(ReadDeck("Deck"), "True\nFalse\nCard A,0,4\nCard B,0,3\nFront,0,Back,0,2\n"
                                "One,0,Two,0,Three,0,1\n");
}

TEST_F(MenuImport, EmptyTextClearsTheListAndBothFlags) {
    Import("1 x " + Pulse + "\n1 x " + Star);
    EXPECT_TRUE(IsOn("Star"));
    EXPECT_TRUE(IsOn("Pulse"));
    EXPECT_TRUE(Rows().isEmpty());
    Import("");
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_FALSE(IsOn("Star"));
    EXPECT_FALSE(IsOn("Pulse"));
}

} // namespace

// A pasted text far longer than any deck list is refused whole with a notice: the rows
// being edited stay, and the answer comes at once instead of after minutes of rows.
TEST_F(MenuImport, RefusesAListLongerThanTheEditorTakes) {
    // The star gives the kept state a flag besides its row, so a refusal that cleared either would
    // show.
    Import("4 x Kept\n1 x " + Star);
    const QStringList kept = Rows();
    QStringList lines;
    for (int i = 0; i < 100000; ++i)
        lines << QStringLiteral("1 x Card %1").arg(i);
    Import(lines.join(u'\n'));
    EXPECT_EQ(Rows(), kept);
    EXPECT_TRUE(IsOn("Star"));
    EXPECT_TRUE(Shown("Message"));

    // Cut to exactly the limit the same list is taken, so the limit itself is allowed. The flag
    // goes off because this text has no star line.
    lines.resize(DeckEditor::MaxImportRows);
    Import(lines.join(u'\n'));
    EXPECT_EQ(Rows().size(), DeckEditor::MaxImportRows);
    EXPECT_FALSE(IsOn("Star"));
}
