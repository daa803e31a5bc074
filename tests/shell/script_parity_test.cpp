/*
 * Plays scenario scripts against two drivers and compares the JSON they dump. The name of a
 * scenario's text file is the test parameter; from it come the commands, the optional folder of
 * decks and the test's own name. The window run goes first and is torn down before the headless
 * engine is built, and the process-wide ExecParameters are cleared ahead of both runs. Both sides
 * share the command parser, the runner and the dump clean-up, so a difference comes from the
 * driver or what lies behind it.
 */
#include "deckfile/exec_parameters.h"
#include "journal/journal_behaviours.h"
#include "table/table_behaviours.h"
#include "platform/headless_services.h"
#include "script/headless_driver.h"
#include "script/script_parser.h"
#include "script/script_runner.h"
#include "shell/shell_driver.h"
#include "table/table_behaviours.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace {

// Every scenario, run once through real input events in the window and once headless, each
// in a fresh data folder, gives the same dumps (with the folders' paths made alike).
class ScriptParityTest : public WindowFixture, public ::testing::WithParamInterface<QString> {
protected:
    // Decks are optional: a scenario without a .decks folder lists no files, so its run starts
    // with an empty Deck folder.
    static void SeedDecks(const QString& name, const QString& dataFolder) {
        const QDir decks(QStringLiteral(SOLOTABLE_TEST_SCENARIOS "/") + name + ".decks");
        QDir(dataFolder).mkpath("Deck");
        for (const QFileInfo& deck : decks.entryInfoList({"*.txt"}, QDir::Files))
            QFile::copy(deck.filePath(), dataFolder + "/Deck/" + deck.fileName());
    }

    // Each run starts as a new program does, with none of the settings of the run before.
    static void ResetSettings() {
        // These are statics of the process, so what one run's script sets would otherwise still
        // hold in the next run and in the next scenario.
        ExecParameters::shieldNum = 0;
        ExecParameters::handNum = 0;
        ExecParameters::deckFile.clear();
        ExecParameters::star = false;
        ExecParameters::pulse = false;
        ExecParameters::deckFolder.clear();
        ExecParameters::manaLimit = 0;
        ExecParameters::creautureLimit = 0;
        ExecParameters::seed.reset();
    }

    static std::vector<script::ScriptCommand> Commands(const QString& name) {
        QFile file(QStringLiteral(SOLOTABLE_TEST_SCENARIOS "/") + name + ".txt");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return script::ScriptParser::Parse(QString::fromUtf8(file.readAll()));
    }

    // Parsing and printing each dump again gives both sides the same JSON layout, and replacing
    // the folder path with DATA hides the one difference the two temporary folders bring.
    static QStringList Run(script::ScriptDriver& driver, const QString& name,
                           const QString& dataFolder) {
        QStringList dumps;
        script::ScriptRunner runner(driver);
        runner.SetStandardOutput([&](const QByteArray& dump) {
            dumps << QString::fromUtf8(QJsonDocument::fromJson(dump).toJson())
                         .replace(dataFolder, QStringLiteral("DATA"));
        });
        runner.Run(Commands(name));
        return dumps;
    }
};

TEST_P(ScriptParityTest, RealWindowDumpsWhatTheHeadlessRunnerDumps) {
    const QString name = GetParam();
    ResetSettings();
    SeedDecks(name, dataDir_.path());
    Open(QStringLiteral(SOLOTABLE_TEST_ASSETS), QSize(1280, 720));
    ShellDriver shellDriver(*shell_, *services_);
    const QStringList windowDumps = Run(shellDriver, name, dataDir_.path());
    KeepScreenshot(Grab(), QStringLiteral("scenario-") + name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The shell was built on the other two, so it goes first. TearDown resets the same pointers
    // again, which does nothing on empty ones.
    shell_.reset();
    qml_.reset();
    engine_.reset();

    ResetSettings();
    QTemporaryDir headlessData;
    SeedDecks(name, headlessData.path());
    // The second argument must stay the one WindowFixture::Open gives its services, or the two
    // runs would start from different conditions.
    platform::HeadlessServices headless(headlessData.path(), 7);
    platform::Engine engine(headless, QStringLiteral(SOLOTABLE_TEST_ASSETS));
    RegisterTableBehaviours(engine.behaviours());
    RegisterJournalBehaviours(engine.behaviours());
    script::HeadlessDriver headlessDriver(engine, headless);
    engine.LoadScreen(0);
    headlessDriver.RunFrame(script::ScriptRunner::kFrameSeconds);
    const QStringList headlessDumps = Run(headlessDriver, name, headlessData.path());

    // Without this, a script that dumps nothing would pass by comparing two empty lists; the size
    // check after it keeps the loop's index inside both.
    ASSERT_FALSE(headlessDumps.isEmpty());
    ASSERT_EQ(windowDumps.size(), headlessDumps.size());
    for (int i = 0; i < windowDumps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(windowDumps[i].toStdString(), headlessDumps[i].toStdString());
    }
}

QStringList ScenarioNames() {
    QStringList names;
    // Drops the four characters of ".txt", so "draw.txt" becomes "draw". The filter takes files
    // only, which leaves the .decks folders out.
    for (const QString& file : QDir(SOLOTABLE_TEST_SCENARIOS).entryList({"*.txt"}, QDir::Files))
        names << file.chopped(4);
    return names;
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so scenario files
// must be named with these.
INSTANTIATE_TEST_SUITE_P(Scenarios, ScriptParityTest, ::testing::ValuesIn(ScenarioNames()),
                         [](const auto& info) { return info.param.toStdString(); });

} // namespace
