#include "deckfile/kept_game_file.h"
#include "journal/kept_game_writer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const QString turnDeck = QStringLiteral(SOLOTABLE_TEST_SCENARIOS "/play_turn.decks/turn.txt");

// A whole kept game of its own size for each number, so that two states never look alike.
KeptGameWriter::Parts State(const QString& path, int number) {
    return {path,
            KeptGameFile::Header(),
            KeptGameFile::Frame("S" + QByteArray::number(number)),
            {KeptGameFile::Frame(QByteArray(number * 97 % 20000, char('a' + number % 26)))},
            KeptGameFile::Frame("P" + QByteArray::number(number))};
}

QByteArray Bytes(const KeptGameWriter::Parts& parts) {
    return parts.header + parts.setup + parts.body.join() + parts.position;
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the file over and over while it is being written, counting what was there but not
// whole. (A read that finds no file at all, right as a write renames over it, is not
// counted: that is the file system's, and the next read finds the new file.)
class Watcher {
public:
    explicit Watcher(QString path)
        : path_(std::move(path)), thread_([this] {
              while (!stop_) {
                  // Once there the file is only ever replaced, never gone.
                  if (!QFile::exists(path_))
                      continue;
                  ++reads_;
                  const KeptGameFile::Check check = KeptGameFile::Inspect(path_);
                  if (check != KeptGameFile::Check::Good && check != KeptGameFile::Check::None)
                      ++partial_;
              }
          }) {}
    ~Watcher() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    int reads() const { return reads_; }
    int partial() const { return partial_; }

private:
    QString path_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> reads_ = 0;
    std::atomic<int> partial_ = 0;
    std::thread thread_;
};

// States handed over faster than they are written: the file read meanwhile is always a
// whole one, and once flushed it is the last state, told as saved.
TEST(KeptGameWriter, LatestStateWinsAndTheFileIsNeverPartial) {
    QTemporaryDir dir;
    const QString path = dir.filePath("game");
    int told = 0;
    bool lastSaved = false;
    KeptGameWriter writer([&](bool saved) {
        ++told;
        lastSaved = saved;
    });
    Watcher watcher(path);
    constexpr int states = 400;
    for (int i = 1; i <= states; ++i) {
        writer.Put(State(path, i));
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    writer.Flush();
    watcher.Stop();
    EXPECT_EQ(Read(path), Bytes(State(path, states)));
    EXPECT_GE(told, 1);
    EXPECT_TRUE(lastSaved);
    EXPECT_GT(watcher.reads(), 0);
    EXPECT_EQ(watcher.partial(), 0) << "of " << watcher.reads() << " reads";
}

// What waits when the file is removed is never written after it, nor when the writer goes.
TEST(KeptGameWriter, DiscardedStatesAreNotWrittenAfterTheFileIsRemoved) {
    QTemporaryDir dir;
    const QString path = dir.filePath("game");
    {
        KeptGameWriter writer({});
        for (int i = 1; i <= 50; ++i)
            writer.Put(State(path, 20000 + i));
        writer.Discard();
        QFile::remove(path);
    }
    EXPECT_FALSE(QFile::exists(path));
}

// A folder the file cannot be made in: the outcome says so.
TEST(KeptGameWriter, AWriteThatFailsIsTold) {
    QTemporaryDir dir;
    std::optional<bool> outcome;
    KeptGameWriter writer([&](bool saved) { outcome = saved; });
    writer.Put(State(dir.filePath("no folder/game"), 1));
    writer.Flush();
    EXPECT_EQ(outcome, std::optional(false));
}

// The disk full in the middle of a long game's body: the write fails and says so, and the
// file keeps the state written before, whole. In a child process whose files may not grow
// past the limit, SIGXFSZ ignored so that the write fails as on a full disk.
TEST(KeptGameWriter, AWriteThatFailsInTheBodyKeepsTheStateBefore) {
    QTemporaryDir dir;
    const QString path = dir.filePath("game");
    {
        KeptGameWriter writer([](bool) {});
        writer.Put(State(path, 1));
        writer.Flush();
    }
    const QByteArray before = Read(path);
    ASSERT_FALSE(before.isEmpty());
    KeptGameWriter::Parts longGame = State(path, 2);
    longGame.body = {QByteArray(40000, 'x'), QByteArray(40000, 'y'), QByteArray(40000, 'z')};
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 60000;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(3);
        std::optional<bool> outcome;
        KeptGameWriter writer([&](bool saved) { outcome = saved; });
        writer.Put(longGame);
        writer.Flush();
        _exit(outcome == std::optional(false) ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the failed write was not told";
    EXPECT_EQ(Read(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"game"});
}

QString NewData(const QTemporaryDir& dir) {
    QDir(dir.path()).mkpath("Deck");
    QFile::copy(turnDeck, dir.filePath("Deck/turn.txt"));
    return dir.path();
}

// solotable-script on a data folder; the kept file is watched while it runs.
struct Played {
    int exitCode = -1;
    QJsonObject dump;
    int partial = 0;
};

Played Play(const QString& data, const QString& lines) {
    const QString script = data + QStringLiteral("/script.txt");
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(lines.toUtf8());
    file.close();
    Watcher watcher(KeptGameFile::PathIn(data));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SOLOTABLE_ASSETS", SOLOTABLE_TEST_ASSETS);
    process.setProcessEnvironment(environment);
    process.start(SOLOTABLE_SCRIPT_BINARY, {script, "--data-dir", data, "--seed", "5"});
    if (!process.waitForFinished(60000))
        return {};
    watcher.Stop();
    return {process.exitCode(), QJsonDocument::fromJson(process.readAllStandardOutput()).object(),
            watcher.partial()};
}

// Many quick steps, undos and redos, one after the other in consecutive frames.
QString Steps() {
    QString lines = QStringLiteral("click OK\n");
    for (int turn = 0; turn < 15; ++turn) {
        lines += QStringLiteral("click OtherButton/TurnStart\ntouch hand/0\n"
                                "click MoveButton/Move2MZ\nclick OtherButton/UntapMana\n");
        if (turn % 4 == 2)
            lines += QStringLiteral("click Undo\nclick Undo\nclick Redo\n");
    }
    return lines;
}

// A game whose program ends right after its last step, with no look at the state between:
// resumed, it is the table after that step, and the file was whole all along.
TEST(KeptGameWriter, TheGameEndedRightAfterItsStepsResumesToTheLastOne) {
    QTemporaryDir referenceDir;
    const Played reference = Play(NewData(referenceDir), Steps() + QStringLiteral("dump\n"));
    ASSERT_EQ(reference.exitCode, 0);
    ASSERT_GT(reference.dump["table"]["journal"]["undo"].toInt(), 20);

    QTemporaryDir dir;
    const QString data = NewData(dir);
    const Played played = Play(data, Steps());
    ASSERT_EQ(played.exitCode, 0);
    EXPECT_EQ(played.partial, 0);
    const Played resumed = Play(data, QStringLiteral("click Resume\ndump\n"));
    ASSERT_EQ(resumed.exitCode, 0);
    EXPECT_EQ(resumed.dump["screen"].toInt(), 2);
    EXPECT_EQ(resumed.dump["table"].toObject(), reference.dump["table"].toObject());
}

// Back to the menu right after many steps: the game is over and no late write brings its
// file back.
TEST(KeptGameWriter, AGameEndedWithWritesWaitingLeavesNoFile) {
    QTemporaryDir dir;
    const QString data = NewData(dir);
    const Played played = Play(data, Steps() + QStringLiteral("click Return\nwait 0.5\ndump\n"));
    ASSERT_EQ(played.exitCode, 0);
    EXPECT_EQ(played.dump["screen"].toInt(), 0);
    EXPECT_FALSE(played.dump["menu"]["resume"].toBool());
    EXPECT_FALSE(QFile::exists(KeptGameFile::PathIn(data)));
}

} // namespace
