/*
 * Starts the solotable-script program as a child process on temporary data folders and checks how
 * it treats the file of a kept game when that file is good, damaged or cannot be replaced.
 * RunScript writes the commands into the data folder, runs the program to its end and hands back
 * the exit code, the parsed dump and the error text. GoodKeptGame plays a short game in a folder
 * of its own to get the bytes of a real file, which the tests then copy or damage. Each run is a
 * fresh process, so one run passes state to the next only through the data folder.
 */
#include "deckfile/kept_game_file.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString turnDeck = QStringLiteral(SOLOTABLE_TEST_SCENARIOS "/play_turn.decks/turn.txt");

// exitCode stays -1 when the script cannot be written or the program does not end in time, so a
// check for 0 fails. Output that is no JSON object leaves the dump empty, and its values then read
// as 0, false or an empty text.
struct Result {
    int exitCode = -1;
    QJsonObject dump;
    QString err;
};

// solotable-script on the data folder; the script ends with a dump to standard output.
Result RunScript(const QString& dataDir, const QString& lines, const QString& shellPrefix = {}) {
    const QString script = dataDir + QStringLiteral("/script.txt");
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The newline put in front ends the last command, which callers leave unended; with no
    // commands at all the script is just the dump.
    file.write((lines + QStringLiteral("\ndump\n")).toUtf8());
    file.close();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SOLOTABLE_ASSETS", SOLOTABLE_TEST_ASSETS);
    process.setProcessEnvironment(environment);
    const QStringList arguments{script, "--data-dir", dataDir, "--seed", "3"};
    // With -c, sh takes the first argument after the command text as $0 and the rest as $@, so the
    // program and its arguments need no quoting. exec puts the program in the shell's place:
    // limits and ignored signals set by the prefix carry over, and the exit code is the program's
    // own.
    if (shellPrefix.isEmpty())
        process.start(SOLOTABLE_SCRIPT_BINARY, arguments);
    else
        process.start("/bin/sh", QStringList{"-c", shellPrefix + " exec \"$0\" \"$@\"",
                                             SOLOTABLE_SCRIPT_BINARY} +
                                     arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QJsonDocument::fromJson(process.readAllStandardOutput()).object(),
            QString::fromUtf8(process.readAllStandardError())};
}

// The folder goes when the QTemporaryDir does, so the caller keeps that object alive for as long
// as it uses the returned path.
QString NewDataDir(const QTemporaryDir& dir) {
    QDir(dir.path()).mkpath("Deck");
    QFile::copy(turnDeck, dir.filePath("Deck/turn.txt"));
    return dir.path();
}

// A missing file and an empty one both read as an empty array; where the difference matters, the
// tests ask for the file's existence as well.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An element that is not in the dump gives an empty object, whose "shown" reads as false.
QJsonObject Element(const QJsonObject& dump, const QString& path) {
    for (const QJsonValue& element : dump.value("elements").toArray())
        if (element["path"].toString() == path)
            return element.toObject();
    return {};
}

// A game of a few steps, left as the app leaves it when it is closed on the table.
QByteArray GoodKeptGame() {
    QTemporaryDir dir;
    const QString data = NewDataDir(dir);
    // Two steps are taken, the start of the turn and the move, and the second is undone, so the
    // kept journal has one step to undo and one to redo.
    const Result run = RunScript(data, "click OK\nclick OtherButton/TurnStart\ntouch hand/0\n"
                                       "click MoveButton/Move2MZ\nclick Undo");
    // EXPECT and not ASSERT, as ASSERT can only be used in a function that returns void.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return Read(KeptGameFile::PathIn(data));
}

TEST(KeptGameFile, GoodGameOffersResume) {
    QTemporaryDir dir;
    const QString data = NewDataDir(dir);
    const QByteArray good = GoodKeptGame();
    ASSERT_FALSE(good.isEmpty());
    Write(KeptGameFile::PathIn(data), good);
    const Result menu = RunScript(data, "");
    EXPECT_TRUE(menu.dump["menu"]["resume"].toBool());
    EXPECT_FALSE(Element(menu.dump, "Message")["shown"].toBool());
    const Result resumed = RunScript(data, "click Resume");
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
    EXPECT_EQ(resumed.dump["table"]["journal"]["undo"].toInt(), 1);
    EXPECT_EQ(resumed.dump["table"]["journal"]["redo"].toInt(), 1);
    // A new game deals five cards, as the next test checks; starting the turn makes them six, and
    // the undone move has put its card back.
    EXPECT_EQ(resumed.dump["table"]["hand"].toArray().size(), 6);
}

// A kept file that cannot be resumed: a notice, the normal menu (a new game starts), and the
// file kept under another name, byte for byte.
TEST(KeptGameFile, BadFileIsSetAsideWithANotice) {
    const QByteArray good = GoodKeptGame();
    // Keeps the edits below in range: seven bytes cut from the end, one byte in the middle, four
    // bytes from offset 4.
    ASSERT_GT(good.size(), 100);
    struct Case {
        const char* name;
        std::function<QByteArray(QByteArray)> change;
        bool folder;
    };
    const Case cases[] = {
        {"not a game at all", [](QByteArray) { return QByteArray("hello\n"); }, false},
        {"empty", [](QByteArray) { return QByteArray(); }, false},
        {"cut short", [](QByteArray bytes) { return bytes.left(bytes.size() - 7); }, false},
        {"one byte changed",
         [](QByteArray bytes) {
             // XOR with a value other than zero changes the byte whatever it was.
             bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5a);
             return bytes;
         },
         false},
        {"another version",
         [](QByteArray bytes) {
             // The version is the big-endian 32-bit number at offset 4. The lambda has its own
             // copy of the bytes, and data() detaches it, so `good` stays as it was for the other
             // cases.
             qToBigEndian<quint32>(KeptGameFile::Version + 1, bytes.data() + 4);
             return bytes;
         },
         false},
        {"unreadable (a folder)", [](QByteArray bytes) { return bytes; }, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QTemporaryDir dir;
        const QString data = NewDataDir(dir);
        const QString path = KeptGameFile::PathIn(data);
        const QByteArray bytes = test.change(good);
        if (test.folder) {
            // The name has to be the one PathIn gives, or the folder would not be where the kept
            // file is looked for. The folder inside it means that it is not empty.
            ASSERT_TRUE(QDir(data).mkpath("game.kept/inside"));
        } else {
            Write(path, bytes);
        }
        const Result menu = RunScript(data, "");
        ASSERT_EQ(menu.exitCode, 0) << menu.err.toStdString();
        EXPECT_FALSE(menu.dump["menu"]["resume"].toBool());
        const QJsonObject message = Element(menu.dump, "Message");
        EXPECT_TRUE(message["shown"].toBool());
        EXPECT_TRUE(message["text"].toString().startsWith(QStringLiteral("続きのゲーム")))
            << message["text"].toString().toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
        const QString aside = path + ".bad1";
        if (test.folder) {
            EXPECT_TRUE(QFileInfo(aside).isDir());
        } else {
            EXPECT_EQ(Read(aside), bytes);
        }
        const Result game = RunScript(data, "click OK");
        EXPECT_EQ(game.dump["screen"].toInt(), 2);
        EXPECT_EQ(game.dump["table"]["hand"].toArray().size(), 5);
        if (!test.folder) {
            // Looked at a second time because the game just started keeps a file of its own beside
            // it.
            EXPECT_EQ(Read(aside), bytes) << "the file set aside changed";
        }
    }
}

// Whole in its frame, but not a game inside: the menu offers it, the table cannot take it
// and goes back to the menu with a notice; the file is set aside. One of them claims a list
// of four billion cards, which must be refused before room is made for them.
TEST(KeptGameFile, GameThatCannotBeReadIsSetAsideWhenResumed) {
    QByteArray huge;
    QDataStream out(&huge, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    // The fields up to the list's length, 0xf0000000 or 4,026,531,840, and nothing after it: the
    // cards claimed are not there.
    out << qint8('S') << qint32(5) << qint32(5) << false << false << QString("x")
        << quint32(0xf0000000u);
    for (const QByteArray& setup : {QByteArray("S no game here"), huge}) {
        QTemporaryDir dir;
        const QString data = NewDataDir(dir);
        const QString path = KeptGameFile::PathIn(data);
        // Header and frames come from KeptGameFile itself, so the fault shows only once the setup
        // inside its frame is read.
        const QByteArray bytes =
            KeptGameFile::Header() + KeptGameFile::Frame(setup) + KeptGameFile::Frame("P");
        Write(path, bytes);
        const Result run = RunScript(data, "click Resume");
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.dump["screen"].toInt(), 0);
        EXPECT_TRUE(Element(run.dump, "Message")["shown"].toBool());
        EXPECT_FALSE(run.dump["menu"]["resume"].toBool());
        EXPECT_EQ(Read(path + ".bad1"), bytes);
    }
}

// A save that cannot be written (the file size limit, its signal ignored) leaves the game
// going with a notice, and the kept file of before whole.
TEST(KeptGameFile, FailedSaveKeepsTheOldFileAndTellsThePlayer) {
    QTemporaryDir dir;
    const QString data = NewDataDir(dir);
    const QString path = KeptGameFile::PathIn(data);
    const QByteArray good = GoodKeptGame();
    Write(path, good);
    // An ignored signal stays ignored across exec; otherwise SIGXFSZ would by default end the
    // program at the first write past the limit, where now that write returns an error. The limit
    // is two blocks and holds for files, not for the pipe that takes the dump, and RunScript has
    // written the script before the shell starts.
    const Result run = RunScript(data, "click OK\nclick OtherButton/TurnStart",
                                 QStringLiteral("trap '' XFSZ; ulimit -f 2;"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.dump["screen"].toInt(), 2);
    // The step that could not be saved still counts in the running game.
    EXPECT_EQ(run.dump["table"]["journal"]["undo"].toInt(), 1);
    const QJsonObject message = Element(run.dump, "Message");
    EXPECT_TRUE(message["shown"].toBool());
    EXPECT_EQ(message["text"].toString(), QStringLiteral("続きを保存できません"));
    EXPECT_EQ(Read(path), good);
}

} // namespace
