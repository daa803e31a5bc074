/*
 * Covers deck files from both sides: DeckStore, which names, lists, writes and removes them, and
 * the editor screen, which fills its rows from a file and saves them back. The store tests work on
 * the files themselves. The editor tests go through the menu to the editor, type and toggle by
 * element path, and compare the bytes saved and the rows shown. A deck file has two header lines,
 * star and pulse, then one line per card; reading stops at the first line that can't be read, and
 * the message gives its number.
 */
#include "deckfile/exec_parameters.h"
#include "menu/deck_store.h"
#include "menu_fixture.h"

#include <QDir>
#include <QFile>

namespace {

struct NameCase {
    QString name;
    bool valid;
};

TEST(MenuDeckStore, NameRule) {
    // Path separators of either kind, control characters, the empty name and the two directory
    // names are refused; dots, blanks and other scripts are fine. The characters 0 and 0x85 are
    // appended as QChar because a plain literal would end at the first and couldn't hold the
    // second as a lone UTF-8 byte.
    const NameCase cases[] = {
        {"Deck A", true},
        {"デッキ", true},
        {"a.b", true},
        {"-", true},
        {"...", true},
        {" blank ", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../outside", false},
        {"sub/deck", false},
        {"back\\slash", false},
        {"tab\tname", false},
        {"line\nbreak", false},
        {QString("nul") + QChar(0), false},
        {"del\x7f", false},
        {"c1" + QString(QChar(0x85)), false},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(DeckStore::IsValidName(c.name), c.valid) << "name: " << c.name.toStdString();
}

class MenuDeckStoreFiles : public MenuFixture {};

// Only regular "*.txt" files with a usable name are decks; nothing is written through a
// link to a file outside the folder.
TEST_F(MenuDeckStoreFiles, ListsDeckFilesOnly) {
    WriteDeck("A", "False\nFalse\n");
    WriteDeck(".hidden", "False\nFalse\n");
    // Makes a file with nothing before the suffix. The store must skip it, as the empty name is
    // not valid.
    WriteDeck("", "False\nFalse\n");
    // The suffix is matched with its case, so C.TXT is no deck. Opening for writing is enough to
    // create the file.
    QFile(DeckFolder() + "/C.TXT").open(QIODevice::WriteOnly);
    QFile(DeckFolder() + "/notes.md").open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir().mkpath(DeckFolder() + "/Dir.txt"));
    QFile outside(RootFolder() + "/outside.txt");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("kept\n");
    outside.close();
    ASSERT_TRUE(QFile::link(outside.fileName(), DeckPath("Link")));

    const DeckStore store(DeckFolder());
    QStringList names;
    for (const DeckStore::Entry& entry : store.List()) {
        names << entry.name;
        EXPECT_EQ(entry.path, DeckPath(entry.name));
    }
    // Sorted here, so the test doesn't depend on the order in which List returns the entries.
    names.sort();
    EXPECT_EQ(names, QStringList({".hidden", "A"}));

    // Neither call may act on the link: it must still be there afterwards, and the file it points
    // to must keep its content.
    EXPECT_FALSE(store.Write("Link", {"False", "False"}));
    EXPECT_FALSE(store.Remove("Link"));
    EXPECT_TRUE(QFileInfo(DeckPath("Link")).isSymLink());
    QFile check(outside.fileName());
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "kept\n");
}

TEST_F(MenuDeckStoreFiles, WritesWholeLinesInUtf8WithoutMark) {
    ASSERT_TRUE(QDir().mkpath(DeckFolder()));
    const DeckStore store(DeckFolder());
    ASSERT_TRUE(store.Write("デッキ", {"True", "False", "火の鳥,8,4"}));
    EXPECT_EQ(ReadDeck("デッキ"),
              QByteArray("True\nFalse\n\xe7\x81\xab\xe3\x81\xae\xe9\xb3\xa5,8,4\n"));
    // Shorter than the first text, so bytes left over from the old file would show.
    ASSERT_TRUE(store.Write("デッキ", {"False", "False"}));
    EXPECT_EQ(ReadDeck("デッキ"), QByteArray("False\nFalse\n"));
    // Writing must leave nothing but the deck file in the folder, no helper file included.
    EXPECT_EQ(Tree(), QStringList({"data", "data/Deck", "data/Deck/デッキ.txt"}));
}

// Without a known root there is no deck folder: creating and writing report failure and the list
// is empty.
TEST(MenuDeckStore, UnknownFolderTouchesNothing) {
    const DeckStore store(DeckStore::FolderIn(QString()));
    EXPECT_TRUE(store.folder().isEmpty());
    EXPECT_FALSE(store.Create());
    EXPECT_FALSE(store.Write("Deck", {"False", "False"}));
    EXPECT_TRUE(store.List().empty());
}

class MenuDeckFile : public MenuFixture {
protected:
    // Starts on screen 0 and reaches the editor through its button; the screen changes during the
    // frame that follows the press.
    void SetUp() override {
        MenuFixture::SetUp();
        Open(0);
        ASSERT_TRUE(Press("Edit"));
        Frames(1);
        ASSERT_EQ(engine_.screenIndex(), 1);
    }

    // A failed ASSERT ends only this helper, not the test that called it. The path is printed so
    // that the failing step can be told from the others.
    void Fill(const QString& path, const QString& text) {
        ASSERT_TRUE(Type(path, text)) << path.toStdString();
    }
    void On(const QString& path) { ASSERT_TRUE(SetToggle(path, true)) << path.toStdString(); }
    // Path of one part of the row at the given index, counted from 0 over ordinary and multi-face
    // rows together.
    static QString Row(int index, const QString& part) {
        return QStringLiteral("DeckList/Viewport/Content/#%1/%2").arg(index).arg(part);
    }
};

// The example deck, made through the editor: the writer's bytes, then the editor's reading
// of them, then the same again from a fresh editor.
TEST_F(MenuDeckFile, WriterToEditorRoundTrip) {
    Fill("DeckName", "Example");
    On("Pulse");
    // The two kinds are added in turn, yet the ordinary rows come first: indices 0 and 1 are
    // cards, 2 to 4 multi-face cards.
    ASSERT_TRUE(Press("AddCardHD"));
    ASSERT_TRUE(Press("AddCard"));
    ASSERT_TRUE(Press("AddCardHD"));
    ASSERT_TRUE(Press("AddCard"));
    ASSERT_TRUE(Press("AddCardHD"));
    Fill(Row(0, "Name"), "Card A");
    On(Row(0, "ToggleR"));
    Fill(Row(0, "Num"), "4");
    Fill(Row(1, "Name"), "Card B");
    // Colours are added up as bits: W 1, U 2, B 4, R 8, G 16. B and R give 12 here, U and B give 6
    // on the back face below, W and G give 17.
    On(Row(1, "ToggleB"));
    On(Row(1, "ToggleR"));
    Fill(Row(1, "Num"), "2");
    Fill(Row(2, "Face1/Name"), "Front Face");
    On(Row(2, "Face1/ToggleU"));
    Fill(Row(2, "Face2/Name"), "Back Face");
    On(Row(2, "Face2/ToggleU"));
    On(Row(2, "Face2/ToggleB"));
    Fill(Row(2, "Face1/Num"), "1");
    Fill(Row(3, "Face1/Name"), "Face One");
    On(Row(3, "Face1/ToggleG"));
    Fill(Row(3, "Face2/Name"), "Face Two");
    On(Row(3, "Face2/ToggleG"));
    Fill(Row(3, "Face3/Name"), "Face Three");
    On(Row(3, "Face3/ToggleW"));
    On(Row(3, "Face3/ToggleG"));
    Fill(Row(3, "Face1/Num"), "1");
    Fill(Row(4, "Face1/Name"), "Front Face");
    On(Row(4, "Face1/ToggleU"));
    On(Row(4, "Face3/ToggleR")); // no face 3 name: its colour is not written
    Fill(Row(4, "Face1/Num"), "1");
    ASSERT_TRUE(Press("Save"));

    // A multi-face line has at least two faces: an unnamed second one is written as "-" with
    // colour 0, while an unnamed third one is left out.
    EXPECT_EQ(ReadDeck("Example"), QByteArray("False\n"
                                              "True\n"
                                              "Card A,8,4\n"
                                              "Card B,12,2\n"
                                              "Front Face,2,Back Face,6,1\n"
                                              "Face One,16,Face Two,16,Face Three,17,1\n"
                                              "Front Face,2,-,0,1\n"));
    // A row shows three faces in any case, so a missing third one appears as an empty name with
    // colour 0. The last row now has "-" as its second name and has lost the stray colour of face
    // 3, so the editor shows what was saved, not what was typed.
    const QStringList rows{
        "card:Card A,8,4", "card:Card B,12,2", "hd:Front Face,2,Back Face,6,,0,1",
        "hd:Face One,16,Face Two,16,Face Three,17,1", "hd:Front Face,2,-,0,,0,1"};
    EXPECT_EQ(Rows(), rows);
    EXPECT_FALSE(IsOn("Star"));
    EXPECT_TRUE(IsOn("Pulse"));
    EXPECT_EQ(ExecParameters::deckFile, DeckPath("Example"));

    // The fresh editor gets the deck from ExecParameters::deckFile, which saving has set.
    Open(1);
    EXPECT_EQ(TextAt("DeckName"), "Example");
    EXPECT_EQ(Rows(), rows);
    EXPECT_TRUE(IsOn("Pulse"));
    ASSERT_TRUE(Press("Save"));
    // The "-" read back as a name must be written as the same line again, not grow into something
    // else.
    EXPECT_EQ(ReadDeck("Example").count("Front Face,2,-,0,1\n"), 1);
    EXPECT_EQ(TextAt("Message"), "保存しました: Example");
}

struct LineCase {
    const char* line;
    QStringList rows;
    // False when the editor reports the line as unreadable, even if it has already added a row for
    // it.
    bool reads;
};

// One line after the two header lines, as the editor takes it.
TEST_F(MenuDeckFile, EditorReadsSingleLines) {
    // The number of fields picks the kind: three make an ordinary card, five or seven a multi-face
    // one. With four, the last serves as second colour and as count, so "A,1,B,3" gives 3 for
    // both. Colours must be numbers, but counts are kept as text, so "04", "x" and nothing at all
    // pass. A bad colour in a multi-face line leaves a partly filled row: "A,1,B,x,1" keeps the
    // first face and the count.
    const LineCase cases[] = {
        {"Card A,0,0", {"card:Card A,0,0"}, true},
        {"Card A,8,-1", {"card:Card A,8,-1"}, true},
        {"Card A,x,0", {}, false},
        {"Card A,8,04", {"card:Card A,8,04"}, true},
        {"Card A,8,", {"card:Card A,8,"}, true},
        {"Card A", {}, false},
        {"A,1,B,3", {"hd:A,1,B,3,,0,3"}, true},
        {"Card, A,8,2", {"hd:,0,,0,,0,2"}, false},
        {" Card A , 8 ,x", {"card: Card A ,8,x"}, true},
        {"-,2,-,0,1", {"hd:-,2,-,0,,0,1"}, true},
        {"A,1,B,2,C,4,1", {"hd:A,1,B,2,C,4,1"}, true},
        {"A,1,B,2,C,4,7", {"hd:A,1,B,2,C,4,7"}, true},
        {"A,1,B,x,1", {"hd:A,1,,0,,0,1"}, false},
        {"A,1,B,2,C,4,D,1", {}, false},
        {"A,1,B,2,C,4,D,8,1", {}, false},
        {"", {}, false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Either the old file is removed or there was none; a file that can't be removed would let
        // one case read another's line.
        ASSERT_TRUE(QFile::remove(DeckPath("Line")) || !QFile::exists(DeckPath("Line")));
        WriteDeck("Line", QByteArray("False\nFalse\n") + c.line + "\n");
        Open(1);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(Shown("Message"), !c.reads);
        if (!c.reads) {
            EXPECT_TRUE(TextAt("Message").contains("3")) << TextAt("Message").toStdString();
        }
        // The editor keeps the deck's name and path even when a line failed.
        EXPECT_EQ(TextAt("DeckName"), "Line");
        EXPECT_EQ(ExecParameters::deckFile, DeckPath("Line"));
    }
}

struct FileCase {
    const char* what;
    QByteArray bytes;
    bool star;
    bool pulse;
    QStringList rows;
    // Counted from 1 with the header lines included.
    int failedLine; // 0: read whole
};

TEST_F(MenuDeckFile, EditorReadsWholeFiles) {
    const FileCase cases[] = {
        {"mark and CR LF",
         "\xef\xbb\xbfTrue\r\nFalse\r\nCard A,8,4\r\n",
         true,
         false,
         {"card:Card A,8,4"},
         0},
        {"CR alone, no last line end",
         "False\rTrue\rCard A,8,4",
         false,
         true,
         {"card:Card A,8,4"},
         0},
        {"header words in any case", " tRUE \n\tFALSE\n", true, false, {}, 0},
        {"hyperdimension line first",
         "False\nFalse\nA,1,B,2,1\nCard A,8,4\n",
         false,
         false,
         {"card:Card A,8,4", "hd:A,1,B,2,,0,1"},
         0},
        {"empty line at the end",
         "False\nFalse\nCard A,8,4\n\n",
         false,
         false,
         {"card:Card A,8,4"},
         4},
        {"stops at the bad line",
         "False\nFalse\nCard A,8,4\nCard B\nCard C,1,1\n",
         false,
         false,
         {"card:Card A,8,4"},
         4},
        {"header 1", "1\nFalse\nCard A,8,4\n", false, false, {}, 1},
        {"header yes", "yes\nFalse\n", false, false, {}, 1},
        {"bad second header", "True\nmaybe\nCard A,8,4\n", true, false, {}, 2},
        {"one line only", "True\n", true, false, {}, 2},
        {"empty file", "", false, false, {}, 1},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(DeckPath("File"));
        WriteDeck("File", c.bytes);
        Open(1);
        EXPECT_EQ(IsOn("Star"), c.star);
        EXPECT_EQ(IsOn("Pulse"), c.pulse);
        EXPECT_EQ(Rows(), c.rows);
        // The message is hidden after a whole read, so an old one must not stay visible either.
        EXPECT_EQ(Shown("Message"), c.failedLine != 0);
        if (c.failedLine != 0) {
            EXPECT_TRUE(TextAt("Message").contains(QString::number(c.failedLine)))
                << TextAt("Message").toStdString();
        }
    }
}

} // namespace
