#include "deckfile/kept_game_file.h"
#include "json_difference.h"
#include "monkey_player.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Long random games on the table: every step undone gives the fresh deal, every step redone
// the table as it was, and any way back and forth the dump taken right after each step.
TEST(JournalGame, UndoAndRedoGiveEachStepsTableBack) {
    for (const quint32 seed : {11u, 12u, 13u}) {
        MonkeyPlayer player(seed);
        player.StayOnTable();
        const std::optional<QString> failure = player.Play(700);
        ASSERT_FALSE(failure) << failure->toStdString();
        ASSERT_GT(player.undoCount(), 30) << "seed " << seed << ": too few steps to undo";
        const std::optional<QString> rewind = player.Rewind();
        EXPECT_FALSE(rewind) << "seed " << seed << ": " << rewind.value_or(QString()).toStdString();
        EXPECT_GT(player.journalChecks(), player.undoCount());
    }
}

struct Run {
    QString dataDir;
    QString script;
    quint32 seed = 0;
};

QProcess* StartBinary(const Run& run, QObject* parent) {
    auto* process = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SOLOTABLE_ASSETS", SOLOTABLE_TEST_ASSETS);
    process->setProcessEnvironment(environment);
    process->start(SOLOTABLE_SCRIPT_BINARY,
                   {run.script, "--data-dir", run.dataDir, "--seed", QString::number(run.seed)});
    return process;
}

std::optional<QJsonObject> ReadDump(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

void WriteText(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

QJsonValue Journal(const QJsonObject& table) {
    return table.value("journal");
}

// The tables a resume may give after a kill once line last had ended: the one after the last
// line that moved the history (a step, an undo, a redo), or after the next line when that one
// did and the kill came after its save. A line that moved the history by an undo may be
// followed by a frame in which the cards it made again show their labels.
QList<QJsonObject> KeptTables(const MonkeyPlayer& player, qsizetype last) {
    const QList<QJsonObject>& tables = player.tableDumps();
    const auto moved = [&tables](qsizetype i) {
        return i > 0 && i < tables.size() && !tables[i].isEmpty() &&
               Journal(tables[i]) != Journal(tables[i - 1]);
    };
    const auto around = [&](qsizetype i, QList<QJsonObject>& out) {
        out << tables[i];
        if (i + 1 < tables.size() && player.lines()[i + 1] == u"frame")
            out << tables[i + 1];
    };
    QList<QJsonObject> expected;
    qsizetype kept = last;
    while (kept > 0 && !moved(kept))
        --kept;
    around(kept, expected);
    if (moved(last + 1))
        around(last + 1, expected);
    return expected;
}

// A game played by the real program, killed (SIGKILL) at a random action: resumed from the
// menu, the table is the one after the last action that ran to its end, or after the one
// the kill broke into, when its step was kept already.
TEST(JournalGame, ResumeAfterAKillGivesTheTableFromBeforeIt) {
    for (const quint32 seed : {21u, 22u, 23u, 24u}) {
        MonkeyPlayer player(seed);
        player.StayOnTable();
        player.KeepTables();
        const std::optional<QString> failure = player.Play(220);
        ASSERT_FALSE(failure) << failure->toStdString();
        qsizetype firstTable = 0;
        while (firstTable < player.tableDumps().size() && player.tableDumps()[firstTable].isEmpty())
            ++firstTable;
        ASSERT_LT(firstTable + 20, player.lines().size()) << "seed " << seed;

        QTemporaryDir data;
        MonkeyPlayer::WriteDeckInto(data.path());
        QDir(data.path()).mkpath("out");
        QString script;
        for (qsizetype i = 0; i < player.lines().size(); ++i)
            script += player.lines()[i] +
                      QStringLiteral("\ndump %1/out/%2.json\n").arg(data.path()).arg(i);
        WriteText(data.filePath("play.txt"), script);

        QRandomGenerator random(seed);
        const qsizetype target =
            firstTable + 2 + random.bounded(int(player.lines().size() - firstTable - 10));
        QObject owner;
        QProcess* process = StartBinary({data.path(), data.filePath("play.txt"), seed}, &owner);
        ASSERT_TRUE(process->waitForStarted());
        const QString targetDump = data.filePath(QStringLiteral("out/%1.json").arg(target));
        // Waiting a millisecond at a time also lets the process object see an early end.
        while (!QFile::exists(targetDump) && !process->waitForFinished(1))
            ;
        const bool ranOn = process->state() == QProcess::Running;
        process->kill();
        process->waitForFinished();
        ASSERT_TRUE(ranOn) << "seed " << seed << ": the run ended before the kill: "
                           << process->readAllStandardError().toStdString();

        qsizetype last = target + 5;
        while (last >= 0 && !ReadDump(data.filePath(QStringLiteral("out/%1.json").arg(last))))
            --last;
        ASSERT_GE(last, target - 1);
        const std::optional<QJsonObject> lastDump =
            ReadDump(data.filePath(QStringLiteral("out/%1.json").arg(last)));
        ASSERT_EQ(lastDump->value("table").toObject(), player.tableDumps()[last])
            << "seed " << seed << ": the program did not play the game the player played";

        WriteText(data.filePath("resume.txt"),
                  QStringLiteral("dump %1/menu.json\nclick Resume\ndump %1/resumed.json\n")
                      .arg(data.path()));
        QProcess* resume =
            StartBinary({data.path(), data.filePath("resume.txt"), seed + 1}, &owner);
        ASSERT_TRUE(resume->waitForFinished(60000));
        ASSERT_EQ(resume->exitCode(), 0) << resume->readAllStandardError().toStdString();
        EXPECT_TRUE(ReadDump(data.filePath("menu.json"))->value("menu")["resume"].toBool());
        const QJsonObject resumed =
            WithoutSight(ReadDump(data.filePath("resumed.json"))->value("table")).toObject();
        QList<QJsonObject> expected;
        for (const QJsonObject& table : KeptTables(player, last))
            expected << WithoutSight(table).toObject();
        QStringList differences;
        for (const QJsonObject& table : expected)
            differences << FirstDifference(resumed, table);
        EXPECT_TRUE(expected.contains(resumed))
            << "seed " << seed << ", killed after line " << last << ": the resumed table is "
            << "not the one after the last step, undo or redo kept (first differs at "
            << differences.join(u", ").toStdString() << ")";
    }
}

} // namespace
