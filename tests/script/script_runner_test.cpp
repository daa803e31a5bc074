/*
 * Runs scripts through the parser and the runner against a real engine with headless services, and
 * checks what they do to screens, widgets, frames and the clock. The fixture builds that chain,
 * and each test calls Start to load the menu, after registering any behaviours the screens should
 * get. Results come back in three ways: dumps caught as JSON, the engine's own counters, and the
 * message of the error that stopped a script. Small behaviours stand in for the program's own
 * where a test must see exactly what ran.
 */
#include "platform/button.h"
#include "platform/dropdown.h"
#include "platform/engine.h"
#include "platform/headless_services.h"
#include "platform/node.h"
#include "platform/ui_element.h"
#include "script/headless_driver.h"
#include "script/script_error.h"
#include "script/script_parser.h"
#include "script/script_runner.h"
#include "table/table_behaviours.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace script {
namespace {

// Counts the starts and touches of every instance, so a test sees what the runner ran.
class Probe : public platform::Behaviour {
public:
    // Static because a test has no pointer to a probe that another behaviour made; the fixture
    // sets both back to zero before each test.
    static inline int starts = 0;
    static inline int touches = 0;
    void Start() override { ++starts; }
    void OnTouch() override { ++touches; }
};

// Makes a probe when it starts, as the screens' behaviours make the objects they run.
class ProbeMaker : public platform::Behaviour {
public:
    // The probe is created while a frame is already running its starts, so its own Start comes one
    // frame later.
    void Start() override { node()->scene()->CreateNode("made", node())->AddComponent<Probe>(); }
};

// Switches to the editor on "Edit", as the menu does.
class EditOpensEditor : public platform::Behaviour {
public:
    // Needs an element named Edit with a button on the current screen, as the result of Find is
    // used unchecked. The click only requests the screen, and the runner has to carry the switch
    // through.
    void Start() override {
        platform::Engine::Get().ui().Find("Edit")->button()->onClick.AddListener(
            [] { platform::Engine::Get().RequestScreen(1); });
    }
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest()
        : services_(dataDir_.path(), 1), engine_(services_, SOLOTABLE_TEST_ASSETS),
          driver_(engine_, services_), runner_(driver_) {
        // The counters outlive a test, so each one begins by clearing them.
        Probe::starts = Probe::touches = 0;
        // Called for a dump without a file name; the dumps are kept in the order the script made
        // them.
        runner_.SetStandardOutput([this](const QByteArray& json) {
            dumps_.append(QJsonDocument::fromJson(json).object());
        });
    }

    // Not part of the constructor, so that a test can register behaviours before the first screen
    // is loaded. Calling it again loads the menu afresh.
    void Start() {
        engine_.LoadScreen(0);
        driver_.RunFrame(ScriptRunner::kFrameSeconds);
    }
    // The whole script is parsed before its first command runs, so a syntax error on a late line
    // leaves the engine untouched.
    void Run(const QString& script) { runner_.Run(ScriptParser::Parse(script)); }
    // The "line N: ..." message of a script that must fail.
    QString Failure(const QString& script) {
        // Catches errors from the parser and the runner alike. The text returned when nothing
        // failed cannot be taken for a "line N: ..." message.
        try {
            Run(script);
        } catch (const ScriptError& error) {
            return error.message();
        }
        return QStringLiteral("(no error)");
    }

    // The order of these members matters: each of the next four is built from ones above it, and
    // they are destroyed in reverse, so the data folder outlasts the services that use it.
    QTemporaryDir dataDir_;
    platform::HeadlessServices services_;
    platform::Engine engine_;
    HeadlessDriver driver_;
    ScriptRunner runner_;
    QList<QJsonObject> dumps_;
};

TEST_F(ScriptRunnerTest, DumpHasEveryKeyOnEveryScreen) {
    Start();
    Run("dump\nscreen 1\ndump\nscreen 2\ndump");
    ASSERT_EQ(dumps_.size(), 3);
    const QStringList parts = {"table", "menu", "editor"};
    // Indexed by screen number: 0 is the menu, 1 the editor and 2 the table.
    const QStringList partOfScreen = {"menu", "editor", "table"};
    for (int screen = 0; screen < 3; ++screen) {
        const QJsonObject& dump = dumps_[screen];
        SCOPED_TRACE(testing::Message() << "screen " << screen);
        // The default of -1 keeps a missing key from reading as screen 0.
        EXPECT_EQ(dump["screen"].toInt(-1), screen);
        for (const char* key : {"screen", "exec", "table", "menu", "editor", "files", "elements"})
            EXPECT_TRUE(dump.contains(key)) << key;
        // All three keys are present on every screen, but only the one for the current screen
        // holds an object.
        for (const QString& part : parts)
            EXPECT_EQ(dump[part].isObject(), part == partOfScreen[screen]) << part.toStdString();
        EXPECT_FALSE(dump["elements"].toArray().isEmpty());
    }
    const QJsonObject table = dumps_[2]["table"].toObject();
    for (const char* key :
         {"deck", "hand", "mana", "graveyard", "hyperdimension", "shields", "creatures", "combined",
          "forbidden", "ui", "cardTable", "combine", "overlay"})
        EXPECT_TRUE(table.contains(key)) << key;
}

TEST_F(ScriptRunnerTest, DumpReadsTheMenuFromItsElements) {
    Start();
    engine_.ui().Find("deck")->dropdown()->AddOptions({"a", "b"});
    // Entries are counted from 0, so this picks "b". The empty quotes set the shield field to an
    // empty text.
    Run("type hand 7\ntype shield \"\"\nchoose deck 1\ndump");
    ASSERT_EQ(dumps_.size(), 1);
    const QJsonObject menu = dumps_[0]["menu"].toObject();
    EXPECT_EQ(menu["hand"], QJsonValue("7"));
    EXPECT_EQ(menu["shield"], QJsonValue(""));
    EXPECT_EQ(menu["options"], QJsonValue(QJsonArray{"a", "b"}));
    EXPECT_EQ(menu["value"], QJsonValue(1));
    EXPECT_TRUE(menu["version"].isString());
    QJsonValue listed;
    // Compares only the last part of the path, so the test does not depend on where the field sits
    // in the tree. If nothing matches, listed stays null and the checks below fail.
    for (const QJsonValue& element : dumps_[0]["elements"].toArray())
        if (element["path"].toString().split('/').last() == "hand")
            listed = element;
    EXPECT_EQ(listed["text"], QJsonValue("7"));
    EXPECT_TRUE(listed["type"].toArray().contains("InputField"));
}

TEST_F(ScriptRunnerTest, ToggleSetsTheEditorsToggleAndHiddenWidgetsAreOutOfReach) {
    Start();
    Run("screen 1");
    // The editor hides its text window when it starts; it covers the toggles.
    engine_.ui().Find("TextWindow")->SetActive(false);
    Run("toggle Star on\ndump\ntoggle Star off\ndump");
    ASSERT_EQ(dumps_.size(), 2);
    EXPECT_EQ(dumps_[0]["editor"].toObject()["star"], QJsonValue(true));
    EXPECT_EQ(dumps_[1]["editor"].toObject()["star"], QJsonValue(false));
    // The message differs from "no button at": the button is found, but its window is inactive.
    EXPECT_EQ(Failure("click TextWindow/Close"),
              "line 1: the button at TextWindow/Close is not shown");
}

// The window scrolls its view of a list and leaves the model where it is, so the headless
// scroll runs its frame and moves nothing: both runners' dumps agree.
TEST_F(ScriptRunnerTest, ScrollRunsAFrameAndLeavesTheModelAsItWas) {
    // Comes before Start so that the behaviours are known when the screens are built.
    RegisterTableBehaviours(engine_.behaviours());
    Start();
    Run("screen 1");
    engine_.ui().Find("TextWindow")->SetActive(false);
    QString rows;
    for (int i = 0; i < 40; ++i)
        rows += "click AddCard\n";
    Run(rows + "dump");
    // Read after the rows are added and the first dump is made. The two scrolls then account for
    // both added frames, which also shows that a dump runs none.
    const int before = engine_.screenFrames();
    Run("scroll DeckList 600\ndump\nscroll DeckList -1000000\ndump");
    EXPECT_EQ(engine_.screenFrames(), before + 2);
    ASSERT_EQ(dumps_.size(), 3);
    EXPECT_EQ(dumps_[0]["elements"].toArray().size(), dumps_[1]["elements"].toArray().size());
    EXPECT_EQ(dumps_[1]["elements"], dumps_[0]["elements"]);
    EXPECT_EQ(dumps_[2]["elements"], dumps_[0]["elements"]);
    // The path must name the list itself; a child of it does not count.
    EXPECT_EQ(Failure("scroll DeckList/Viewport 10"),
              "line 1: no scrolling list at DeckList/Viewport");
    engine_.ui().Find("DeckList")->SetActive(false);
    EXPECT_EQ(Failure("scroll DeckList 10"), "line 1: the scrolling list at DeckList is not shown");
}

TEST_F(ScriptRunnerTest, ActionThatSwitchesScreensRunsUntilTheNewScreenIsReady) {
    engine_.behaviours().Register(
        "DeckEditor", [](platform::Node* node) { return node->AddComponent<ProbeMaker>(); });
    Start();
    // Added after the menu has loaded, so the script needs one frame to run its Start and attach
    // the listener before it clicks Edit.
    engine_.scene().CreateNode("menu")->AddComponent<EditOpensEditor>();
    Run("frame\nclick Edit");
    EXPECT_EQ(engine_.screenIndex(), 1);
    // The count restarts with each screen, so both frames belong to the editor.
    EXPECT_EQ(engine_.screenFrames(), 2);
    // Made by the editor's behaviour in its first frame, started in the second.
    EXPECT_EQ(Probe::starts, 1);
}

// None of the three commands asks for another screen, so each adds exactly one frame.
TEST_F(ScriptRunnerTest, ActionWithoutSwitchRunsOneFrame) {
    Start();
    const int before = engine_.screenFrames();
    Run("click OK\ntap 1 1\ntype hand 3");
    EXPECT_EQ(engine_.screenFrames(), before + 3);
}

// The count is 1, not 2, because Start's frame belonged to the menu. A click that switches screens
// runs two frames on the new one instead.
TEST_F(ScriptRunnerTest, ScreenBuildsTheScreenAndRunsOneFrame) {
    Start();
    Run("screen 2");
    EXPECT_EQ(engine_.screenIndex(), 2);
    EXPECT_EQ(engine_.screenFrames(), 1);
}

TEST_F(ScriptRunnerTest, WaitAdvancesTheClockInFramesOfAtMostASixtieth) {
    struct Case {
        const char* seconds;
        double clock;
        int frames;
    };
    // Waiting 0.04 s is 2.4 frames of a sixtieth, so it takes three with less time in them, and
    // the clock still moves by 0.04 and not by 0.05. One second must give 60 frames, with no extra
    // one from rounding.
    const Case cases[] = {{"0", 0, 0}, {"0.05", 0.05, 3}, {"0.04", 0.04, 3}, {"1", 1, 60}};
    Start();
    for (const Case& c : cases) {
        // The cases share one engine, so each is measured from where the last one ended.
        const double clock = services_.Clock();
        const int frames = engine_.screenFrames();
        Run(QStringLiteral("wait ") + QLatin1String(c.seconds));
        EXPECT_NEAR(services_.Clock() - clock, c.clock, 1e-9) << c.seconds;
        EXPECT_EQ(engine_.screenFrames() - frames, c.frames) << c.seconds;
    }
}

TEST_F(ScriptRunnerTest, TouchGoesToTheNodeTheResolverNames) {
    Start();
    platform::Node* face = engine_.scene().CreateNode("face");
    face->AddComponent<Probe>();
    QList<CardPath> asked;
    // Stands in for the table's lookup of cards: it records each path asked for and knows only
    // cards in the hand.
    runner_.SetCardResolver([&](const CardPath& path) {
        asked.append(path);
        return path.zone == CardPath::Zone::Hand ? face : nullptr;
    });
    Run("touch hand/2");
    EXPECT_EQ(Probe::touches, 1);
    ASSERT_EQ(asked.size(), 1);
    // The path hand/2 has no middle part, unlike shields/1/0, so the second value is -1.
    EXPECT_EQ(asked[0], (CardPath{CardPath::Zone::Hand, -1, 2}));
    EXPECT_EQ(Failure("touch deck/0"), "line 1: no card at deck/0");
}

TEST_F(ScriptRunnerTest, LineThatCannotBeCarriedOutStopsTheRun) {
    struct Case {
        const char* script;
        const char* message;
    };
    // An element of the wrong kind is refused like a missing one: hand exists on the menu but is
    // an input field, so click finds no button there.
    const Case cases[] = {
        {"frame\nclick Nope", "line 2: no button at Nope"},
        {"click hand", "line 1: no button at hand"},
        {"toggle OK on", "line 1: no toggle at OK"},
        {"type deck x", "line 1: no input field at deck"},
        {"choose deck 999", "line 1: the dropdown at deck has no entry 999"},
        {"touch hand/0", "line 1: no card at hand/0"},
        {"dump /nonexistent-folder/dump.json",
         "line 1: cannot write /nonexistent-folder/dump.json"},
    };
    for (const Case& c : cases) {
        // Loads the menu again, so no case depends on what the one before it did.
        Start();
        const QString message = Failure(QString::fromUtf8(c.script));
        // Compares only the start, which leaves room for a message that goes on with further
        // detail.
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.message)))
            << c.script << " gave " << message.toStdString();
    }
    Start();
    EXPECT_EQ(Failure("click Nope\nscreen 1").left(7), "line 1:");
    // Still the menu, so the second line never ran.
    EXPECT_EQ(engine_.screenIndex(), 0);
}

TEST_F(ScriptRunnerTest, NothingRunsAfterTheProgramQuit) {
    Start();
    // Quits before the script starts, so even a plain frame, which needs no widget, must be
    // refused.
    services_.Quit();
    EXPECT_EQ(Failure("frame"), "line 1: the program has quit");
}

} // namespace
} // namespace script
