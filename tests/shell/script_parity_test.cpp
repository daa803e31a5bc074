#include "core/table_behaviours.h"
#include "platform/dropdown.h"
#include "platform/headless_services.h"
#include "script/headless_driver.h"
#include "script/script_parser.h"
#include "script/script_runner.h"
#include "script/state_dump.h"
#include "shell/shell_driver.h"
#include "window_fixture.h"

#include <QJsonDocument>

namespace {

// Toggles, a drop-down choice and typed text (Japanese included), on two screens.
const char* const script = R"(
type hand "7"
type shield " 3 "
choose deck 1
dump
screen 1
toggle Star on
toggle Pulse on
toggle Star off
type DeckName "デッキ／一"
choose deck 2
dump
)";

const QStringList deckNames{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("γ")};

// The drop-downs list the deck folder once the menu and editor run; until then the test
// gives them entries of its own, the same for both runners.
void GiveDropdownEntries(platform::Engine& engine) {
    if (platform::UiElement* deck = engine.ui().Find(QStringLiteral("deck"));
        deck && deck->dropdown()) {
        deck->dropdown()->ClearOptions();
        deck->dropdown()->AddOptions(deckNames);
    }
}

QList<QByteArray> RunCapturingDumps(script::ScriptDriver& driver) {
    QList<QByteArray> dumps;
    script::ScriptRunner runner(driver);
    runner.SetStandardOutput([&dumps](const QByteArray& dump) { dumps << dump; });
    const auto commands = script::ScriptParser::Parse(QString::fromUtf8(script));
    // Entries again after each screen switch, before the next line runs.
    std::vector<script::ScriptCommand> one(1);
    for (const auto& command : commands) {
        one[0] = command;
        const quint64 screen = driver.engine().screen()->serial;
        runner.Run(one);
        if (driver.engine().screen()->serial != screen)
            GiveDropdownEntries(driver.engine());
    }
    return dumps;
}

class ScriptParityTest : public WindowFixture {};

TEST_F(ScriptParityTest, RealWindowDumpsWhatTheHeadlessRunnerDumps) {
    Open(QStringLiteral(SOLOTABLE_TEST_ASSETS), QSize(1280, 720));
    GiveDropdownEntries(*engine_);
    ShellDriver shellDriver(*shell_, *services_);
    const QList<QByteArray> windowDumps = RunCapturingDumps(shellDriver);
    KeepScreenshot(Grab(), QStringLiteral("script-parity"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell_.reset();
    qml_.reset();
    engine_.reset();

    platform::HeadlessServices headless(dataDir_.path(), 7);
    platform::Engine engine(headless, QStringLiteral(SOLOTABLE_TEST_ASSETS));
    RegisterTableBehaviours(engine.behaviours());
    script::HeadlessDriver headlessDriver(engine, headless);
    engine.LoadScreen(0);
    headlessDriver.RunFrame(script::ScriptRunner::kFrameSeconds);
    GiveDropdownEntries(engine);
    const QList<QByteArray> headlessDumps = RunCapturingDumps(headlessDriver);

    ASSERT_EQ(windowDumps.size(), 2);
    ASSERT_EQ(headlessDumps.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Compared as normalised text, so a failure shows where the two differ.
        const auto text = [](const QByteArray& dump) {
            return QJsonDocument::fromJson(dump).toJson().toStdString();
        };
        EXPECT_EQ(text(windowDumps[i]), text(headlessDumps[i]));
    }
    const QJsonObject last = QJsonDocument::fromJson(headlessDumps[1]).object();
    EXPECT_EQ(last["screen"].toInt(), 1);
}

} // namespace
