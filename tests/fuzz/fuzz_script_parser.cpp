#include "deckfile/exec_parameters.h"
#include "platform/engine.h"
#include "platform/headless_services.h"
#include "script/headless_driver.h"
#include "script/script_error.h"
#include "script/script_parser.h"
#include "script/script_runner.h"
#include "table/table_behaviours.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {

// Frames one input may run, a second of its clock, and screens it may build, the menu it
// starts on and two more: a script that asks for more is cut short, so no input holds the
// fuzzer for long whatever it asks for (building a screen is most of an input's time).
constexpr int kFrameBudget = 60;
constexpr int kScreenBudget = 3;

struct BudgetSpent : std::runtime_error {
    BudgetSpent() : std::runtime_error("budget spent") {}
};

// Quits are counted, so that one input's quit does not end the next input's run.
class FuzzServices : public platform::HeadlessServices {
public:
    using HeadlessServices::HeadlessServices;
    void Quit() override { ++quits; }
    int quits = 0;
};

class BoundedDriver : public script::HeadlessDriver {
public:
    BoundedDriver(platform::Engine& engine, FuzzServices& services)
        : HeadlessDriver(engine, services), services_(services) {}
    bool quitRequested() const override { return services_.quits > quitsAtStart_; }
    // A screen that has run no frame yet was just built.
    void RunFrame(double dt) override {
        if (++frames_ > kFrameBudget ||
            (engine().screenFrames() == 0 && ++screens_ > kScreenBudget))
            throw BudgetSpent();
        HeadlessDriver::RunFrame(dt);
    }
    void Restart() {
        frames_ = 0;
        screens_ = 0;
        quitsAtStart_ = services_.quits;
    }

private:
    FuzzServices& services_;
    int frames_ = 0;
    int screens_ = 0;
    int quitsAtStart_ = 0;
};

struct Harness {
    QTemporaryDir data;
    FuzzServices services{data.path(), 1};
    platform::Engine engine{services, QStringLiteral(SOLOTABLE_FUZZ_ASSETS)};
    BoundedDriver driver{engine, services};

    Harness() {
        RegisterTableBehaviours(engine.behaviours());
        Start();
    }

    // As the app starts, with an empty data folder. Most scripts write nothing there, and
    // removing and making the folder cost more than the rest of a short script's run.
    void Start() {
        constexpr QDir::Filters all =
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        if (!QDir(data.path()).isEmpty(all)) {
            QDir(data.path()).removeRecursively();
            QDir().mkpath(data.path());
        }
        ExecParameters::deckFile.clear();
        ExecParameters::deckFolder.clear();
        ExecParameters::handNum = 0;
        ExecParameters::shieldNum = 0;
        driver.Restart();
        engine.LoadScreen(0);
        driver.RunFrame(script::ScriptRunner::kFrameSeconds);
    }

    // The next input's start is made as this one ends, so that an input frees the screens
    // it made: libFuzzer runs an input that leaves more memory taken than it found a second
    // time, looking for leaks, which took a sixth of the time.
    void Run(const std::vector<script::ScriptCommand>& commands) {
        script::ScriptRunner runner(driver);
        runner.SetStandardOutput([](const QByteArray&) {});
        try {
            runner.Run(commands);
        } catch (const script::ScriptError& error) {
            if (!error.message().startsWith(QLatin1String("line ")))
                __builtin_trap();
        }
        Start();
    }
};

// A dump into a file could land anywhere the input names; it is the same dump as one to
// standard output, which is kept.
std::vector<script::ScriptCommand> Runnable(std::vector<script::ScriptCommand> commands) {
    for (script::ScriptCommand& command : commands)
        if (command.verb == u"dump")
            command.args.clear();
    return commands;
}

} // namespace

// Any bytes are a script: it parses, or it is refused with a line error; what parses is
// then run headless from the menu, as the app starts, on a bounded clock.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_script_parser";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Harness harness;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    std::vector<script::ScriptCommand> commands;
    try {
        commands = script::ScriptParser::Parse(text);
    } catch (const script::ScriptError& error) {
        if (!error.message().startsWith(QLatin1String("line ")))
            __builtin_trap();
        return 0;
    }
    if (!commands.empty())
        harness.Run(Runnable(std::move(commands)));
    return 0;
}
