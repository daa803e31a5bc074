/*
 * Plays scripted games on a headless table and checks the step log, the replay of the first deal,
 * the log's text files and the kept setup. Script lines go through a runner into the engine, and
 * the JSON dump that comes back is cut down by small helpers to zones, rows or one element's text.
 * The tests mostly compare dumps taken at different moments of one game, so the order of the calls
 * on a table matters. The last tests call the phrase, file name and codec functions directly,
 * without a table.
 */
#include "journal/game_log.h"
#include "journal/journal_behaviours.h"
#include "journal/kept_game_codec.h"
#include "journal/step_words.h"
#include "platform/engine.h"
#include "platform/headless_services.h"
#include "script/headless_driver.h"
#include "script/script_parser.h"
#include "script/script_runner.h"
#include "table/table_behaviours.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace script {
namespace {

// Keys of the dump's table object that hold cards. A zone missing from this list would drop out of
// every comparison made through Zones without a test failing.
const char* const kZones[] = {"deck",           "hand",    "mana",      "graveyard",
                              "hyperdimension", "shields", "creatures", "forbidden"};

// The play table of a real data folder with the ten-card deck, played by script lines; the
// app's own behaviours, the journal and the log with them.
class LogTable {
public:
    // The comma expression registers the behaviours on the engine before the driver is built on
    // it, and so before the body loads a screen.
    LogTable()
        : services_(data_.path(), 5), engine_(services_, SOLOTABLE_TEST_ASSETS),
          driver_((RegisterAll(engine_), engine_), services_) {
        // QFile::copy does not create folders, so Deck has to exist first, and the deck has to be
        // in place before the screen loads.
        QDir(data_.path()).mkpath("Deck");
        QFile::copy(QStringLiteral(SOLOTABLE_TEST_SCENARIOS "/game_log.decks/ten.txt"),
                    data_.filePath("Deck/ten.txt"));
        engine_.SetViewport(QSize(1280, 720));
        engine_.LoadScreen(0);
        // One frame runs after the load, so the first script line meets a screen that has already
        // been stepped once.
        driver_.RunFrame(ScriptRunner::kFrameSeconds);
    }

    // The dump after the lines.
    QJsonObject Play(const QString& lines) {
        // The runner is new for each call but the driver and engine are not, so a call carries on
        // from the table the last one left. The closing dump fills this object through the
        // callback during Run; if the lines hold dumps of their own, the last one wins.
        QJsonObject dump;
        ScriptRunner runner(driver_);
        runner.SetStandardOutput(
            [&](const QByteArray& json) { dump = QJsonDocument::fromJson(json).object(); });
        runner.Run(ScriptParser::Parse(lines + QStringLiteral("\ndump\n")));
        return dump;
    }
    // Drops the screen elements, so tests that need Shown, Rows or PanelShown must call Play
    // instead.
    QJsonObject Table(const QString& lines) { return Play(lines)["table"].toObject(); }

    QString data(const QString& name) const { return data_.filePath(name); }

private:
    static void RegisterAll(platform::Engine& engine) {
        RegisterTableBehaviours(engine.behaviours());
        RegisterJournalBehaviours(engine.behaviours());
    }

    // Members are built in this order and destroyed in reverse: the folder has to exist before the
    // services take its path, and it is removed only after the engine and driver are gone.
    QTemporaryDir data_;
    platform::HeadlessServices services_;
    platform::Engine engine_;
    HeadlessDriver driver_;
};

// The fixed seed makes the deal repeatable, which lets tests compare whole zones and even expect a
// card by name.
const QString kOpen = QStringLiteral("type hand 3\ntype shield 2\ntype seed 2024\nclick OK");
// Four steps: a card to mana, a turn start, a card to the battle zone, a turn start. The touches
// only pick the card that the next button moves.
const QString kTwoTurns = QStringLiteral("touch hand/0\nclick MoveButton/Move2MZ\n"
                                         "click OtherButton/TurnStart\ntouch hand/0\n"
                                         "click MoveButton/Move2BZ\nclick OtherButton/TurnStart");

// Leaves out the seed, the journal and the log, since the undo counts differ between tables whose
// cards lie the same.
QJsonObject Zones(const QJsonObject& table) {
    QJsonObject zones;
    for (const char* zone : kZones)
        zones[zone] = table[zone];
    return zones;
}

// A value that is not an array gives an empty list, so a missing zone counts as zero cards.
QStringList Names(const QJsonValue& zone) {
    QStringList names;
    for (const QJsonValue& card : zone.toArray())
        names << card.toObject()["name"].toString();
    return names;
}

// Takes the first element with the path. A hidden element and a missing one both give a null
// string, so a match with a non-empty text also proves that the element is shown.
QString Shown(const QJsonObject& dump, const QString& path) {
    for (const QJsonValue& value : dump["elements"].toArray())
        if (value.toObject()["path"].toString() == path)
            return value.toObject()["shown"].toBool() ? value.toObject()["text"].toString()
                                                      : QString();
    return QString();
}

// The texts of the log's shown rows, top down.
QStringList Rows(const QJsonObject& dump) {
    // All rows share one path, so their order here is the order of the dump's elements. Hidden
    // rows are skipped because a row may stay in the dump after the log has become shorter.
    QStringList rows;
    for (const QJsonValue& value : dump["elements"].toArray())
        if (value.toObject()["path"].toString() ==
                QStringLiteral("LogPanel/List/Viewport/Entries/Entry") &&
            value.toObject()["shown"].toBool())
            rows << value.toObject()["text"].toString();
    return rows;
}

bool PanelShown(const QJsonObject& dump) {
    for (const QJsonValue& value : dump["elements"].toArray())
        if (value.toObject()["path"].toString() == QStringLiteral("LogPanel"))
            return value.toObject()["shown"].toBool();
    return false;
}

TEST(Replay, DealsTheFirstOpeningAgainAsOneStepThatUndoes) {
    LogTable table;
    const QJsonObject fresh = table.Table(kOpen);
    ASSERT_EQ(Names(fresh["hand"]).size(), 3);
    // A reset deals another opening; the replay still deals the first.
    const QJsonObject played =
        table.Table(kTwoTurns + QStringLiteral("\nclick Reset\nclick OtherButton/TurnStart"));
    // Guards the checks below: if the play had left the cards as dealt, a replay that did nothing
    // would pass.
    ASSERT_NE(Zones(played), Zones(fresh));
    const qint64 steps = played["journal"]["undo"].toInteger();

    const QJsonObject replayed = table.Table(QStringLiteral("click Replay"));
    EXPECT_EQ(Zones(replayed), Zones(fresh));
    // The replay goes on top of the history instead of clearing it, which is why a single undo
    // brings the played table back.
    EXPECT_EQ(replayed["journal"]["undo"].toInteger(), steps + 1);
    EXPECT_EQ(replayed["seed"], fresh["seed"]);

    const QJsonObject undone = table.Table(QStringLiteral("click Undo"));
    EXPECT_EQ(Zones(undone), Zones(played));
    EXPECT_EQ(Zones(table.Table(QStringLiteral("click Redo"))), Zones(fresh));
}

TEST(Replay, IsCoveredWithTheOtherButtonsWhileADialogIsOpen) {
    LogTable table;
    const auto covered = [](const QJsonObject& dump) {
        QStringList paths;
        for (const QJsonValue& value : dump["elements"].toArray()) {
            const QJsonObject element = value.toObject();
            const QString path = element["path"].toString();
            if (element["covered"].toBool() && path.startsWith(QStringLiteral("JournalButton/")))
                paths << path;
        }
        return paths;
    };
    EXPECT_EQ(covered(table.Play(kOpen)), QStringList());
    // The comparison is by order too, so this list follows the order of the elements in the dump.
    const QStringList all{"JournalButton/Undo", "JournalButton/Redo", "JournalButton/Replay",
                          "JournalButton/Log"};
    EXPECT_EQ(covered(table.Play(QStringLiteral("click OtherButton/OpenSpecial"))), all);
}

TEST(Replay, TheSeedAndTheReplayOutliveAResume) {
    LogTable table;
    const QJsonObject fresh = table.Table(kOpen);
    // Going to screen 0 leaves the game in progress, so the table checked next comes from Resume,
    // and the replay after it has to find the first deal in what was kept.
    table.Table(kTwoTurns + QStringLiteral("\nscreen 0"));
    const QJsonObject resumed = table.Play(QStringLiteral("click Resume"));
    ASSERT_EQ(resumed["screen"].toInt(), 2);
    EXPECT_EQ(resumed["table"]["seed"].toInteger(), 2024);
    EXPECT_EQ(Shown(resumed, QStringLiteral("Seed")), QStringLiteral("シード 2024"));
    EXPECT_EQ(Zones(table.Table(QStringLiteral("click Replay"))), Zones(fresh));
}

TEST(GameLog, TouchingAnEntryTakesTheTableBackToJustAfterItsStep) {
    LogTable table;
    table.Table(
        kOpen +
        QStringLiteral("\ntouch hand/0\nclick MoveButton/Move2MZ\nclick OtherButton/TurnStart"));
    // Empty lines still end in a dump, so this reads the table after two steps without touching
    // it.
    const QJsonObject afterDraw = table.Table(QString());
    const QJsonObject whole = table.Table(
        QStringLiteral("touch hand/0\nclick MoveButton/Move2BZ\nclick OtherButton/TurnStart"));
    ASSERT_EQ(whole["log"].toArray().size(), 4);
    const QJsonObject opened = table.Play(QStringLiteral("click Log"));
    EXPECT_TRUE(PanelShown(opened));
    EXPECT_EQ(opened["table"]["journal"], whole["journal"]) << "opening the log made a step";
    EXPECT_EQ(QJsonArray::fromStringList(Rows(opened)), whole["log"]);

    // Entries count from zero, so #1 is the second of four steps: two stay to undo and two wait to
    // be redone.
    const QJsonObject back = table.Play(QStringLiteral("click Entries/#1"));
    EXPECT_FALSE(PanelShown(back));
    const QJsonObject backTable = back["table"].toObject();
    EXPECT_EQ(Zones(backTable), Zones(afterDraw));
    EXPECT_EQ(backTable["journal"]["undo"].toInteger(), 2);
    EXPECT_EQ(backTable["journal"]["redo"].toInteger(), 2);
    EXPECT_EQ(backTable["log"],
              QJsonArray({"1ターン目: Card 9 をマナへ", "2ターン目: ターン開始"}));
    // The shorter log hides the rows it no longer needs.
    const QJsonObject reopened = table.Play(QStringLiteral("click Log"));
    EXPECT_EQ(QJsonArray::fromStringList(Rows(reopened)), backTable["log"]);
    EXPECT_EQ(Zones(table.Table(QStringLiteral("click LogPanel/Close\nclick Redo\nclick Redo"))),
              Zones(whole));
}

// A long log shows a page at a time, the latest first; the rows of any page take the table
// to their own step.
TEST(GameLog, ALongLogShowsAPageAtATime) {
    LogTable table;
    QString lines = kOpen;
    // Each round moves a card to mana and back to the hand, so the cards never run out and 30
    // rounds come to about 60 entries.
    for (int i = 0; i < 30; ++i)
        lines += QStringLiteral("\ntouch hand/0\nclick MoveButton/Move2MZ\ntouch mana/0\n"
                                "click MoveButton/Move2HZ");
    const QJsonArray log = table.Table(lines)["log"].toArray();
    const qsizetype n = log.size();
    // More than 50 and at most 100 entries means exactly two pages, which the title and row checks
    // below depend on.
    ASSERT_GT(n, 50);
    ASSERT_LE(n, 100);
    const auto rows = [](const QJsonArray& all, qsizetype from, qsizetype count) {
        QJsonArray part;
        for (qsizetype i = from; i < from + count; ++i)
            part.append(all[i]);
        return part;
    };
    const QJsonObject last = table.Play(QStringLiteral("click Log"));
    // With 60 entries, for example, the last page would hold indexes 50 to 59 under the title
    // 51-60 / 60.
    EXPECT_EQ(QJsonArray::fromStringList(Rows(last)), rows(log, 50, n - 50));
    EXPECT_EQ(Shown(last, QStringLiteral("LogPanel/Title")),
              QStringLiteral("ログ 51-%1 / %1").arg(n));
    const QJsonObject first = table.Play(QStringLiteral("click LogPanel/Prev"));
    EXPECT_EQ(QJsonArray::fromStringList(Rows(first)), rows(log, 0, 50));
    EXPECT_EQ(Shown(first, QStringLiteral("LogPanel/Title")),
              QStringLiteral("ログ 1-50 / %1").arg(n));
    // Paging away and back fills the rows anew, so the touch that follows checks that they lead to
    // the steps of the page now shown. Row #3 is the fourth step, hence four to undo.
    table.Play(QStringLiteral("click LogPanel/Next\nclick LogPanel/Prev"));
    const QJsonObject back = table.Table(QStringLiteral("click Entries/#3"));
    EXPECT_EQ(back["journal"]["undo"].toInteger(), 4);
    EXPECT_EQ(back["log"].toArray(), rows(log, 0, 4));
}

QStringList LogFiles(const LogTable& table) {
    // Hidden files are listed as well, so a leftover under a dotted name would count too. A
    // missing folder gives an empty list.
    return QDir(table.data("Log")).entryList(QDir::Files | QDir::Hidden);
}

TEST(GameLog, SavesATextFileInItsOwnFolderNamedByDateAndDeck) {
    LogTable table;
    const QJsonObject played = table.Table(kOpen + u'\n' + kTwoTurns);
    const QJsonObject saved = table.Play(QStringLiteral("click Log\nclick LogPanel/Save"));
    const QStringList files = LogFiles(table);
    ASSERT_EQ(files.size(), 1);
    // The time of the save is not fixed, so only its shape is matched: eight digits, a dash, six
    // digits, then the deck's name.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}_ten\\.txt$"))
                    .match(files.first())
                    .hasMatch())
        << files.first().toStdString();
    EXPECT_EQ(Shown(saved, QStringLiteral("Message")),
              QStringLiteral("ログを保存しました: ") + files.first());
    QFile file(table.data("Log/" + files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The empty string becomes the blank line between the heading and the entries.
    QStringList expected{QStringLiteral("デッキ: ten"), QStringLiteral("シード 2024"), QString()};
    for (const QJsonValue& entry : played["log"].toArray())
        expected << entry.toString();
    EXPECT_EQ(QString::fromUtf8(file.readAll()), expected.join(u'\n') + u'\n');
    EXPECT_EQ(QDir(table.data("Deck")).entryList(QDir::Files), QStringList{"ten.txt"});
    // A second save in the same second keeps the first.
    table.Play(QStringLiteral("click LogPanel/Save"));
    EXPECT_EQ(LogFiles(table).size(), 2);
}

// The folder cannot be made, or the write is cut short by the file size limit: the player is
// told, and no file is left, whole or in part.
TEST(GameLog, AFailedSaveSaysSoAndLeavesNoFile) {
    {
        LogTable table;
        // A plain file under the folder's name keeps the folder from being made. It is empty, so
        // its size at the end shows whether anything was written into it.
        QFile blocker(table.data("Log"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QJsonObject dump =
            table.Play(kOpen + QStringLiteral("\nclick Log\nclick LogPanel/Save"));
        EXPECT_EQ(Shown(dump, QStringLiteral("Message")), QStringLiteral("ログを保存できません"));
        EXPECT_EQ(QFileInfo(table.data("Log")).size(), 0);
    }
    LogTable table;
    table.Table(kOpen + u'\n' + kTwoTurns + QStringLiteral("\nclick Log"));
    // The folder is made beforehand so that the write is what fails, not the making of the folder.
    ASSERT_TRUE(QDir(table.data(QString())).mkpath("Log"));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return an
    // error that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, as a lowered hard limit could not be raised again without
    // privileges. The deck line takes 15 bytes with its line break, so 16 bytes cut the file off
    // at the start of the seed line.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QJsonObject dump = table.Play(QStringLiteral("click LogPanel/Save"));
    // The limit holds for the whole process, so it is lifted before the checks, whose output may
    // itself go to a file, and before later tests write theirs.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(Shown(dump, QStringLiteral("Message")), QStringLiteral("ログを保存できません"));
    EXPECT_EQ(LogFiles(table), QStringList());
}

// A card name may hold spaces, and a move without one says カード instead. Turn starts and replays
// drop the card. A path must match in full: TurnStartX is not taken for TurnStart and comes back
// unchanged.
TEST(GameLog, StepsInWordsWithTheCardFirst) {
    const struct {
        const char* step;
        const char* words;
    } cases[] = {
        {"MoveButton/Move2MZ Card A", "Card A をマナへ"},
        {"MoveButton/Move2DB Big Name Card", "Big Name Card を山札の下へ"},
        {"MoveButton/Move2BZ", "カード をバトルゾーンへ"},
        {"OtherButton/TurnStart Card A", "ターン開始"},
        {"double touch Card B", "Card B をダブルタッチ"},
        {"Replay Card A", "同じ配りで配り直し"},
        {"Combine/do/OK Card C", "Card C を合体"},
        {"OtherButton/TurnStartX", "OtherButton/TurnStartX"},
    };
    for (const auto& one : cases)
        EXPECT_EQ(StepWords::Phrase(QString::fromUtf8(one.step)), QString::fromUtf8(one.words))
            << one.step;
}

// Characters unfit for a file name each become one underscore, so a:b*c? gives a_b_c_. A name that
// is empty or only a dot falls back to deck, and 200 letters are cut to 80.
TEST(GameLog, DeckNamesStandInFileNamesAsNamesOnly) {
    const struct {
        QString deckFile;
        QString name;
    } cases[] = {
        {"/data/Deck/My Deck.txt", "My Deck"},
        {"/data/Deck/a:b*c?.txt", "a_b_c_"},
        {"/data/Deck/..txt", "deck"},
        {"", "deck"},
        {"/data/Deck/tab\there.txt", "tab_here"},
        {"/data/Deck/" + QString(200, u'x') + ".txt", QString(80, u'x')},
    };
    for (const auto& one : cases)
        EXPECT_EQ(GameLog::DeckName(one.deckFile), one.name) << one.deckFile.toStdString();
    const QString file = GameLog::FileName(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)), "ten");
    EXPECT_EQ(file, QStringLiteral("20260304-050607_ten.txt"));
}

// A game kept before games had seeds still opens, without one.
TEST(GameLog, KeptSetupsCarryTheSeedAndOlderOnesOpenWithout) {
    KeptGameCodec::Setup setup;
    setup.handNum = 5;
    setup.seed = 77;
    // The seed fields stand at the end of the chunk, so cutting them off gives the shape of a
    // setup without a seed.
    const QByteArray chunk = KeptGameCodec::EncodeSetup(setup);
    EXPECT_EQ(KeptGameCodec::DecodeSetup(chunk)->seed, 77u);
    // The seeded flag, the seed and the count of the deck file's cards.
    const std::optional<KeptGameCodec::Setup> older =
        KeptGameCodec::DecodeSetup(chunk.chopped(1 + 4 + 4));
    ASSERT_TRUE(older);
    EXPECT_EQ(older->seed, std::nullopt);
    EXPECT_EQ(older->handNum, 5);
    // Two bytes less cuts into the four-byte card count. A field broken off midway makes the whole
    // setup fail to decode, unlike fields that are absent altogether.
    EXPECT_FALSE(KeptGameCodec::DecodeSetup(chunk.chopped(2)));
}

} // namespace
} // namespace script
