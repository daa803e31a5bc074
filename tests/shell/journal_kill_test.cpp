/*
 * Plays one scripted game in separate processes and compares the JSON tables they dump, so that a
 * killed process can be judged by the files it left. One list of commands feeds both the headless
 * run and the window runs, and a dump's number is the index of its command, which lets the tables
 * be compared index by index. Each run gets its own temporary data folder, and a resumed run must
 * be given the folder of the run that was killed, since the game to resume is read from there.
 */
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString turnDeck = QStringLiteral(SOLOTABLE_TEST_SCENARIOS "/play_turn.decks/turn.txt");

// A turn after turn by buttons and touches, now and then undone and redone, with a dump after
// every line into the folder OUT.
QStringList Lines() {
    QStringList lines{"click OK"};
    for (int turn = 0; turn < 12; ++turn) {
        lines << "click OtherButton/TurnStart"
              << "touch hand/0"
              << "click MoveButton/Move2MZ"
              << "click OtherButton/Top2Graveyard"
              << "touch hand/0"
              << "click MoveButton/Move2BZ"
              << "touch mana/0"
              << "click MoveButton/Move2HZ"
              << "click OtherButton/UntapMana";
        if (turn % 3 == 1)
            lines << "click Undo"
                  << "click Undo"
                  << "click Redo";
        if (turn % 4 == 3)
            lines << "touch creatures/0/0"
                  << "click MoveButton/Move2GZ";
    }
    return lines;
}

// Numbers count from zero: 0.json is the table after "click OK", 1.json the one after the first
// TurnStart.
QString Script(const QString& out) {
    QString script;
    const QStringList lines = Lines();
    for (qsizetype i = 0; i < lines.size(); ++i)
        script += lines[i] + QStringLiteral("\ndump %1/%2.json\n").arg(out).arg(i);
    return script;
}

// The caller's directory must outlive the processes using the returned path, as its destructor
// removes the folder. The script reaches the disk when `file` closes on return, before a process
// can be started on it.
QString NewData(const QTemporaryDir& dir, const QString& script) {
    QDir(dir.path()).mkpath("Deck");
    QDir(dir.path()).mkpath("out");
    QFile::copy(turnDeck, dir.filePath("Deck/turn.txt"));
    QFile file(dir.filePath("script.txt"));
    file.open(QIODevice::WriteOnly);
    file.write(script.toUtf8());
    return dir.path();
}

// Returns without waiting for the process to start or end; `owner` deletes it.
QProcess* Start(const char* binary, const QStringList& arguments, QObject* owner) {
    auto* process = new QProcess(owner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SOLOTABLE_ASSETS", SOLOTABLE_TEST_ASSETS);
    process->setProcessEnvironment(environment);
    process->start(binary, arguments);
    return process;
}

// Empty for a file that is missing or cut off midway, since half a JSON object does not parse.
// Callers use this to tell a whole dump from one still being written.
std::optional<QJsonObject> Table(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    return document.object().value("table").toObject();
}

// The real window killed (SIGKILL) at a few points of a game: the game resumed from the menu
// is the table after the last step, undo or redo that had ended or that the kill broke into
// after its save. The headless runner plays the same script to its end for the tables
// expected, and agrees with the window's dumps up to the kill.
TEST(JournalKill, RealWindowKilledMidGameResumesWhereItWas) {
    QTemporaryDir referenceDir;
    const QString reference = NewData(referenceDir, Script(referenceDir.filePath("out")));
    QObject owner;
    // The seed must be the same as the window's below, or the tables could not be compared index
    // by index.
    QProcess* full = Start(
        SOLOTABLE_SCRIPT_BINARY,
        {referenceDir.filePath("script.txt"), "--data-dir", reference, "--seed", "4"}, &owner);
    ASSERT_TRUE(full->waitForFinished(120000));
    ASSERT_EQ(full->exitCode(), 0) << full->readAllStandardError().toStdString();
    const qsizetype count = Lines().size();
    QList<QJsonObject> expected;
    for (qsizetype i = 0; i < count; ++i)
        expected << Table(referenceDir.filePath(QStringLiteral("out/%1.json").arg(i))).value();

    QRandomGenerator random(8);
    for (int round = 0; round < 3; ++round) {
        // The script has 127 lines, so the target lies between 3 and 121 and at least five lines
        // follow it, leaving the window work to do when the kill comes.
        const qsizetype target = 3 + random.bounded(int(count - 8));
        SCOPED_TRACE(QStringLiteral("killed once line %1 was dumped").arg(target).toStdString());
        QTemporaryDir dir;
        const QString data = NewData(dir, Script(dir.filePath("out")));
        QProcess* window = Start(
            SOLOTABLE_SHELL_BINARY,
            {"--data-dir", data, "--seed", "4", "--script", dir.filePath("script.txt")}, &owner);
        ASSERT_TRUE(window->waitForStarted());
        const QString targetDump = dir.filePath(QStringLiteral("out/%1.json").arg(target));
        // A dump that exists may still be being written; the kill waits for a whole one.
        while (!Table(targetDump) && !window->waitForFinished(1))
            ;
        // The loop also ends when the window exits by itself; such a round would prove nothing
        // about a kill.
        const bool ranOn = window->state() == QProcess::Running;
        window->kill();
        window->waitForFinished();
        ASSERT_TRUE(ranOn) << window->readAllStandardError().toStdString();

        // Searched from the end, so a dump the kill cut short is passed over and the last whole
        // one is found.
        qsizetype last = count - 1;
        while (last >= 0 && !Table(dir.filePath(QStringLiteral("out/%1.json").arg(last))))
            --last;
        ASSERT_GE(last, target);
        EXPECT_EQ(*Table(dir.filePath(QStringLiteral("out/%1.json").arg(last))), expected[last]);

        QFile resume(dir.filePath("resume.txt"));
        resume.open(QIODevice::WriteOnly);
        resume.write(QStringLiteral("click Resume\ndump %1/resumed.json\n").arg(data).toUtf8());
        resume.close();
        QProcess* headless =
            Start(SOLOTABLE_SCRIPT_BINARY, {resume.fileName(), "--data-dir", data}, &owner);
        ASSERT_TRUE(headless->waitForFinished(60000));
        ASSERT_EQ(headless->exitCode(), 0) << headless->readAllStandardError().toStdString();
        const QJsonObject resumed = *Table(dir.filePath("resumed.json"));

        const auto moved = [&expected](qsizetype i) {
            return i > 0 && i < expected.size() &&
                   expected[i]["journal"] != expected[i - 1]["journal"];
        };
        qsizetype kept = last;
        while (kept > 0 && !moved(kept))
            --kept;
        const bool before = resumed == expected[kept];
        // The next line may have been saved before its dump was whole; its table is accepted only
        // if that line changed the journal.
        const bool broken = moved(last + 1) && resumed == expected[last + 1];
        EXPECT_TRUE(before || broken)
            << "resumed with " << resumed["journal"].toObject().value("undo").toInt()
            << " steps to undo";
    }
}

} // namespace
