#include "deckfile/exec_parameters.h"
#include "menu_fixture.h"
#include "platform/input_field.h"
#include "platform/ui_element.h"

#include <QDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What saving does when the file cannot be written whole, when the rows hold only part of
// a file, and when a count cannot be read by the play table.
class MenuSave : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        ExecParameters::deckFolder = DeckFolder();
        ASSERT_TRUE(QDir().mkpath(DeckFolder()));
    }

    static QString Row(int index, const QString& part) {
        return QStringLiteral("DeckList/Viewport/Content/#%1/%2").arg(index).arg(part);
    }
    bool Invalid(const QString& path) const {
        const platform::UiElement* element = Find(path);
        return element && element->inputField() && element->inputField()->invalid();
    }
    QStringList Colours() const {
        QStringList counts;
        for (const char* colour : {"W", "U", "B", "R", "G"})
            counts << TextAt(QStringLiteral("DeckNum/%1/Count").arg(colour));
        return counts;
    }

    // Presses "Save" in a child process whose files may not grow past limitBytes, with
    // SIGXFSZ ignored so that a write past the limit fails instead of killing it, as a full
    // disk fails it. Returns the message the child showed, or a text saying what went wrong.
    QString SaveUnderFileSizeLimit(rlim_t limitBytes) {
        int fds[2];
        if (pipe(fds) != 0)
            return QStringLiteral("<no pipe>");
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = limitBytes;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(3);
            Press(QStringLiteral("Save"));
            const QByteArray message =
                (Shown(QStringLiteral("Message")) ? TextAt(QStringLiteral("Message"))
                                                  : QStringLiteral("<no message>"))
                    .toUtf8();
            const bool sent = write(fds[1], message.constData(), size_t(message.size())) ==
                              ssize_t(message.size());
            _exit(sent ? 0 : 4);
        }
        close(fds[1]);
        QByteArray message;
        char buffer[512];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            message.append(buffer, n);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return QStringLiteral("<child ended with status %1>").arg(status);
        return QString::fromUtf8(message);
    }
};

QByteArray LongDeck(int lines) {
    QByteArray bytes = "False\nFalse\n";
    for (int i = 0; i < lines; ++i)
        bytes += QByteArrayLiteral("Card number ") + QByteArray::number(i) + ",8,1\n";
    return bytes;
}

// A deck of about 21 KB on a disk that takes 8 KB more: the old file stays whole, no
// half-written file is left behind, and the player is told.
TEST_F(MenuSave, AWriteThatFailsPartwayKeepsTheOldFileWhole) {
    const QByteArray old = LongDeck(1100);
    ASSERT_GT(old.size(), 20000);
    WriteDeck("Big", old);
    Open(1);
    ASSERT_TRUE(Type(Row(0, "Num"), "2"));
    const QStringList before = Tree();

    EXPECT_EQ(SaveUnderFileSizeLimit(8192), QStringLiteral("「Big」を保存できませんでした"));
    EXPECT_EQ(ReadDeck("Big"), old);
    EXPECT_EQ(Tree(), before);

    // Without the limit the same save goes through.
    ASSERT_TRUE(Press("Save"));
    EXPECT_TRUE(ReadDeck("Big").startsWith("False\nFalse\nCard number 0,8,2\nCard number 1,8,1\n"));
    EXPECT_EQ(ReadDeck("Big").size(), old.size());
}

// A deck whose fifth line the editor cannot read holds more than its rows: 保存 never
// writes over it, even once the rows came from elsewhere; another name saves the rows.
TEST_F(MenuSave, ADeckReadInPartIsNeverWrittenOver) {
    const QByteArray original = "False\nTrue\nA,1,1\nB,2,1\nC, with a comma,8,4\nD,8,36\n";
    WriteDeck("Deck", original);
    Open(1);
    // The line with the comma leaves its row, made before its faces were read.
    ASSERT_EQ(Rows(), QStringList({"card:A,1,1", "card:B,2,1", "hd:,0,,0,,0,4"}));
    ASSERT_TRUE(Press("Save"));
    EXPECT_EQ(ReadDeck("Deck"), original);
    EXPECT_TRUE(Shown("Message"));
    EXPECT_EQ(TextAt("Message"),
              QStringLiteral("5行目が読めず保存できません。別の名前で保存してください"));

    ASSERT_TRUE(Type("DeckName", "Deck copy"));
    ASSERT_TRUE(Press("Save"));
    EXPECT_EQ(ReadDeck("Deck copy"), "False\nTrue\nA,1,1\nB,2,1\n-,0,-,0,4\n");
    EXPECT_EQ(ExecParameters::deckFile, DeckPath("Deck copy"));
    EXPECT_EQ(TextAt("DeckName"), "Deck copy");

    ASSERT_TRUE(Type("DeckName", "Deck"));
    ASSERT_TRUE(Press("Save"));
    EXPECT_EQ(ReadDeck("Deck"), original);
    EXPECT_EQ(ExecParameters::deckFile, DeckPath("Deck copy"));
}

TEST_F(MenuSave, ADeckWithABadHeaderIsNotWrittenOverEither) {
    const QByteArray original = "Maybe\nFalse\nA,1,1\n";
    WriteDeck("Deck", original);
    Open(1);
    ASSERT_TRUE(Press("AddCard"));
    ASSERT_TRUE(Press("Save"));
    EXPECT_EQ(ReadDeck("Deck"), original);
    EXPECT_EQ(TextAt("Message"),
              QStringLiteral("1行目が読めず保存できません。別の名前で保存してください"));
}

// A count the play table cannot read is saved as typed, marked in its field, and named by
// its file line; the play table then says where its read stopped.
TEST_F(MenuSave, AnUnreadableCountIsMarkedAndNamed) {
    for (const char* count : {"abc", "", "1.5", "99999999999", "10001"}) {
        SCOPED_TRACE(count);
        WriteDeck("Deck", "False\nFalse\nA,8,4\n");
        ResetExecParameters();
        ExecParameters::deckFolder = DeckFolder();
        Open(1);
        ASSERT_TRUE(Press("AddCard"));
        ASSERT_TRUE(Type(Row(1, "Name"), "B"));
        ASSERT_TRUE(Type(Row(1, "Num"), "3"));
        EXPECT_FALSE(Invalid(Row(1, "Num")));
        ASSERT_TRUE(Type(Row(1, "Num"), count));
        EXPECT_TRUE(Invalid(Row(1, "Num")));
        EXPECT_FALSE(Invalid(Row(0, "Num")));

        ASSERT_TRUE(Press("Save"));
        EXPECT_EQ(ReadDeck("Deck"), QByteArray("False\nFalse\nA,8,4\nB,0,") + count + "\n");
        EXPECT_EQ(TextAt("Message"),
                  QStringLiteral("保存しました: Deck。4行目の枚数は対戦で読めません"));
        EXPECT_TRUE(Invalid(Row(1, "Num")));

        ASSERT_TRUE(Press("Play"));
        ASSERT_EQ(engine_.screenIndex(), 2);
        Frames(2);
        EXPECT_TRUE(Shown("Message"));
        EXPECT_EQ(TextAt("Message"), QStringLiteral("デッキの4行目が読めません"));
    }
}

// Each count reads, but together they pass the most a deck holds: the line that passes it
// is named, and no single field is marked.
TEST_F(MenuSave, CountsPastTheDeckLimitNameTheLineThatPassesIt) {
    WriteDeck("Deck", "False\nFalse\nA,8,6000\nB,8,3000\nC,1,X,2,2000\n");
    Open(1);
    for (int row = 0; row < 2; ++row)
        EXPECT_FALSE(Invalid(Row(row, "Num")));
    EXPECT_FALSE(Invalid(Row(2, "Face1/Num")));
    ASSERT_TRUE(Press("Save"));
    EXPECT_EQ(TextAt("Message"),
              QStringLiteral("保存しました: Deck。5行目の枚数は対戦で読めません"));
}

TEST_F(MenuSave, AGoodSaveNamesNoLine) {
    WriteDeck("Deck", "False\nFalse\nA,8,4\n");
    Open(1);
    ASSERT_TRUE(Press("Save"));
    EXPECT_EQ(TextAt("Message"), QStringLiteral("保存しました: Deck"));
}

// Totals of rows that are gone are not shown for a deck whose counts cannot be counted;
// while a count is typed, the last totals stay.
TEST_F(MenuSave, TotalsOfADeckThatCannotBeCountedSaySo) {
    WriteDeck("Good", "False\nFalse\nA,8,4\n");
    WriteDeck("Bad", "False\nFalse\nB,8,x\nC,1,2\n");
    Open(1);
    const int good = Options().indexOf("Good");
    const int bad = Options().indexOf("Bad");
    ASSERT_TRUE(Choose("deck", good));
    EXPECT_EQ(TextAt("DeckNum/Deck/Count"), QStringLiteral("メイン : 4枚　超次元 : 0枚"));
    ASSERT_TRUE(Choose("deck", bad));
    EXPECT_EQ(TextAt("DeckNum/Deck/Count"), QStringLiteral("枚数を数えられません"));
    EXPECT_EQ(Colours(), QStringList({"-", "-", "-", "-", "-"}));
    EXPECT_TRUE(Invalid(Row(0, "Num")));

    ASSERT_TRUE(Type(Row(0, "Num"), "3"));
    EXPECT_EQ(TextAt("DeckNum/Deck/Count"), QStringLiteral("メイン : 5枚　超次元 : 0枚"));
    EXPECT_FALSE(Invalid(Row(0, "Num")));
    ASSERT_TRUE(Type(Row(0, "Num"), ""));
    EXPECT_EQ(TextAt("DeckNum/Deck/Count"), QStringLiteral("メイン : 5枚　超次元 : 0枚"));
    EXPECT_EQ(Colours(), QStringList({"2", "0", "0", "3", "0"}));

    // Opening the editor on such a deck says so from the first frame.
    ExecParameters::deckFile = DeckPath("Bad");
    Open(1);
    EXPECT_EQ(TextAt("DeckNum/Deck/Count"), QStringLiteral("枚数を数えられません"));
}

} // namespace
