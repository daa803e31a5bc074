/*
 * Writes small deck files to the temporary deck folder, reads them through the deck's Load and
 * compares the result, the card names in the deck and the star and pulse flags with what each case
 * expects. A file is two flag lines followed by card lines, and reading stops at the first bad
 * line with the cards before it already in the deck. The case tables run in a loop on one open
 * table, so every Load also has to replace the cards the case before it left behind.
 */
#include "cards/card.h"
#include "cards/function_instance.h"
#include "deckfile/exec_parameters.h"
#include "spine_fixture.h"
#include "zones/deck.h"
#include "zones/hyperdimension.h"

namespace spine {
namespace {

// Reads files into the deck of an empty play table, as the start does.
class SpineDeckFile : public SpineTest {
protected:
    // Load and DeckNames go through FunctionInstance::deck, so the play screen has to be open
    // before a test body runs.
    SpineDeckFile() { table.OpenScreen(); }

    // Each call overwrites the same file, as WriteDeck gets no name here. A false result does not
    // mean an empty deck: look at DeckNames as well.
    bool Load(const QByteArray& content) {
        ExecParameters::deckFile = table.WriteDeck(content);
        return FunctionInstance::deck->Load();
    }
    // Names run from the bottom card to the top one, which after a Load is the order of the file.
    static QStringList DeckNames() { return Names(FunctionInstance::deck->cards); }
};

struct LineCase {
    const char* line;
    bool read;
    // The cards the line makes; "Before" and, when the read goes on, "After" frame them.
    QStringList names;
    // Compared with the middle line's cards alone; a case that makes none never uses it.
    qint32 color = 8;
};

// A count of zero or less is a good line without cards, and then the colour is not checked: "Card
// A,x,0" reads on while "Card A,x,1" stops. Numbers may have blanks, a plus sign or leading zeros,
// but blanks in a name belong to it. A comma cannot be part of a name, so "Card, A,8,2" fails.
const LineCase lineCases[] = {
    {"Card A,0,0", true, {}},
    {"Card A,8,-1", true, {}},
    {"Card A,x,0", true, {}},
    {"Card A,8,04", true, {"Card A", "Card A", "Card A", "Card A"}},
    {"Card A,8,", false, {}},
    {"Card A", false, {}},
    {"Card A,8", false, {}},
    {"", false, {}},
    {"Card A,1,2", true, {"Card A", "Card A"}, 1},
    {"Card A,x,1", false, {}},
    {"Card A,8,two", false, {}},
    {" Card A ,8,1", true, {" Card A "}},
    {",0,1", true, {""}, 0},
    {"Card A, 12 ,+2", true, {"Card A", "Card A"}, 12},
    {"Card A,8,99999999999", false, {}},
    {"Card, A,8,2", false, {}},
};

TEST_F(SpineDeckFile, EachKindOfLine) {
    for (const LineCase& c : lineCases) {
        SCOPED_TRACE(c.line);
        // The line under test sits between two good ones. "Card A,8,-1" gives Before and After,
        // whereas "Card A,8" gives Before alone, which shows where the read stopped.
        const QByteArray file = "False\nFalse\nBefore,1,1\n" + QByteArray(c.line) + "\nAfter,2,1\n";
        EXPECT_EQ(Load(file), c.read);
        const QStringList expected =
            QStringList{"Before"} + c.names + (c.read ? QStringList{"After"} : QStringList{});
        EXPECT_EQ(DeckNames(), expected);
        for (const Card* card : std::as_const(FunctionInstance::deck->cards)) {
            if (card->name != u"Before" && card->name != u"After") {
                EXPECT_EQ(card->color, c.color);
            }
            // The card's zone pointer and its node's parent are kept separately and both have to
            // name the deck.
            EXPECT_EQ(card->current, FunctionInstance::deck);
            EXPECT_EQ(card->cardObject.get()->parent(), FunctionInstance::deck->zone.get());
        }
        EXPECT_TRUE(FunctionInstance::hyperdimension->cards.isEmpty());
    }
}

struct HeaderCase {
    const char* name;
    QByteArray file;
    bool read;
    // The value expected after the read. Flags are stored one by one, star first: "False" followed
    // by "no" has already cleared star when the read fails, and pulse stays true.
    bool star;
    bool pulse;
};

// Both flags start true, so a flag a failed read leaves alone stays true.
const HeaderCase headerCases[] = {
    {"as written", "True\nFalse\nCard A,8,1\n", true, true, false},
    {"any case, blanks around", " fAlSe \n\tTRUE \nCard A,8,1\n", true, false, true},
    {"only the two flags", "False\nFalse", true, false, false},
    {"1 is no truth value", "1\nFalse\nCard A,8,1\n", false, true, true},
    {"yes is no truth value", "yes\nFalse\nCard A,8,1\n", false, true, true},
    {"empty first line", "\nFalse\nCard A,8,1\n", false, true, true},
    {"bad second line after a good first", "False\nno\nCard A,8,1\n", false, false, true},
    {"missing second line", "False\n", false, false, true},
    {"empty file", "", false, true, true},
};

TEST_F(SpineDeckFile, HeaderLines) {
    for (const HeaderCase& c : headerCases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, since the Load before may have cleared them.
        ExecParameters::star = ExecParameters::pulse = true;
        EXPECT_EQ(Load(c.file), c.read);
        EXPECT_EQ(ExecParameters::star, c.star);
        EXPECT_EQ(ExecParameters::pulse, c.pulse);
        // Two flags without card lines are a complete file: the read succeeds and the deck is
        // empty.
        EXPECT_EQ(DeckNames(),
                  c.read && c.file.contains("Card") ? QStringList{"Card A"} : QStringList{});
    }
}

struct EndingCase {
    const char* name;
    QByteArray file;
    bool read;
};

// One final line break closes the last line and does not begin another. A second one adds an empty
// line, which is as bad at the end as between cards.
const EndingCase endingCases[] = {
    {"LF", "False\nFalse\nA,8,1\nB,8,1\n", true},
    {"no final line break", "False\nFalse\nA,8,1\nB,8,1", true},
    {"CR LF", "False\r\nFalse\r\nA,8,1\r\nB,8,1\r\n", true},
    {"CR", "False\rFalse\rA,8,1\rB,8,1\r", true},
    {"byte-order mark",
     "\xEF\xBB\xBF"
     "False\nFalse\nA,8,1\nB,8,1\n",
     true},
    {"an empty line at the end", "False\nFalse\nA,8,1\nB,8,1\n\n", false},
    {"a blank line at the end", "False\nFalse\nA,8,1\nB,8,1\n \n", false},
};

TEST_F(SpineDeckFile, LineEndings) {
    for (const EndingCase& c : endingCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.file), c.read);
        // Holds for the failing files too, because their bad line comes after both cards.
        EXPECT_EQ(DeckNames(), (QStringList{"A", "B"}));
    }
}

// The last three lines give several faces as name and colour pairs with one count at the end. They
// are accepted, yet none of their cards goes into the deck.
TEST_F(SpineDeckFile, TheExampleFile) {
    EXPECT_TRUE(Load("False\nTrue\nCard A,8,4\nCard B,12,2\nFront Face,2,Back Face,6,1\n"
                     "Face One,16,Face Two,16,Face Three,17,1\nFront Face,2,-,0,1\n"));
    EXPECT_FALSE(ExecParameters::star);
    EXPECT_TRUE(ExecParameters::pulse);
    EXPECT_EQ(DeckNames(),
              (QStringList{"Card A", "Card A", "Card A", "Card A", "Card B", "Card B"}));
}

// The cap counts every card of the file, multi-face ones too, and stops at the line that
// would pass it without making any of that line's cards.
TEST_F(SpineDeckFile, NoMoreThanTenThousandCards) {
    // Two thousand million still fits a signed 32-bit number, so it is the cap and not the number
    // parser that stops this line.
    EXPECT_FALSE(Load("False\nFalse\nBefore,1,1\nCard A,8,2000000000\n"));
    EXPECT_EQ(DeckNames(), QStringList{"Before"});

    // 9998 + 1 + 1 is exactly 10000 and passes. One more Last makes 10001, and then not even the
    // first Last is made.
    EXPECT_TRUE(Load("False\nFalse\nF,1,G,2,9998\nBefore,1,1\nLast,1,1\n"));
    EXPECT_EQ(DeckNames(), (QStringList{"Before", "Last"}));
    EXPECT_FALSE(Load("False\nFalse\nF,1,G,2,9998\nBefore,1,1\nLast,1,2\n"));
    EXPECT_EQ(DeckNames(), QStringList{"Before"});
    EXPECT_FALSE(Load("False\nFalse\nBefore,1,1\nF,1,G,2,10000\nAfter,1,1\n"));
    EXPECT_EQ(DeckNames(), QStringList{"Before"});
}

TEST_F(SpineDeckFile, AFileThatCannotBeReadLeavesFlagsAndDeckAlone) {
    ExecParameters::star = true;
    ExecParameters::pulse = true;
    // The second path is the deck folder itself, which exists but cannot be read as a file.
    for (const QString& path : {table.dataDir() + "/Deck/missing.txt", table.dataDir() + "/Deck"}) {
        SCOPED_TRACE(path.toStdString());
        ExecParameters::deckFile = path;
        EXPECT_FALSE(FunctionInstance::deck->Load());
        EXPECT_TRUE(ExecParameters::star);
        EXPECT_TRUE(ExecParameters::pulse);
        EXPECT_TRUE(FunctionInstance::deck->cards.isEmpty());
    }
}

} // namespace
} // namespace spine
