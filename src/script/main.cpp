/*
 * Runs one script file from the command line and reports the outcome as the exit code. Options are
 * read first, then the script text, and only then does Run build the services, the engine and the
 * driver that plays the commands. Failures before that point end the program with a message and no
 * engine started. Inside Run failures travel as exceptions, which main turns into messages and
 * codes.
 */
#include "journal/journal_behaviours.h"
#include "platform/engine.h"
#include "platform/headless_services.h"
#include "script/find_assets_dir.h"
#include "script/headless_driver.h"
#include "script/script_error.h"
#include "script/script_parser.h"
#include "script/script_runner.h"
#include "script/window_options.h"
#include "table/table_behaviours.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <optional>

namespace {

// Exit code for bad options, an unreadable script and a ScriptError. Other exceptions give 1; a
// finished script or a help request gives 0.
constexpr int kScriptFailed = 2;

struct Options {
    QString script;
    // Empty when --data-dir is not given; Run then takes the default data folder.
    QString dataDir;
    // Stays nullopt without --seed, which keeps "no seed" apart from a seed of 0.
    std::optional<quint32> seed;
    QSize size{1280, 720};
    float dpi = 96;
};

void PrintTo(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    // Flushed on every call, so messages on stdout and stderr appear in the order they were
    // printed.
    std::fflush(stream);
}

void PrintError(const QString& message) {
    PrintTo(stderr, QStringLiteral("solotable-script: %1\n").arg(message));
}

// nullopt with the exit code in exitCode when the program should end at once.
std::optional<Options> ParseOptions(const QStringList& arguments, int& exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs a solotable script without a display."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Private data folder to use."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the random source (0..4294967295)."),
                                  QStringLiteral("N"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Window size in pixels, as the window runner's."),
                                  QStringLiteral("WxH"), QStringLiteral("1280x720"));
    const QCommandLineOption dpi(QStringLiteral("dpi"),
                                 QStringLiteral("Screen density in dots per inch (default 96)."),
                                 QStringLiteral("N"), QStringLiteral("96"));
    parser.addOptions({dataDir, seed, size, dpi});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The script to run."));

    // Reports the problem with the help text, sets the exit code and returns the nullopt that
    // ParseOptions hands on. It captures by reference, so it is only good inside this function.
    const auto usage = [&](const QString& problem) {
        PrintError(problem);
        PrintTo(stderr, parser.helpText());
        exitCode = kScriptFailed;
        return std::nullopt;
    };
    // parse() leaves errors and help to this code, whereas process() would print and exit the
    // program itself with its own code.
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    // addHelpOption also registers --help-all, which the returned option does not cover, so it is
    // asked for by name. Help comes before the FILE check so that --help works alone.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        PrintTo(stdout, parser.helpText());
        exitCode = 0;
        return std::nullopt;
    }
    if (parser.positionalArguments().size() != 1)
        return usage(QStringLiteral("expected exactly one script FILE"));

    // Size and dpi start from the struct's defaults and are replaced below. The option defaults
    // pass through the same parsers as typed values, so both sets of defaults should be kept
    // equal.
    Options options{parser.positionalArguments().first(), parser.value(dataDir), std::nullopt};
    const std::optional<QSize> pixels = script::WindowOptions::ParseSize(parser.value(size));
    if (!pixels)
        return usage(script::WindowOptions::kSizeProblem.arg(parser.value(size)));
    options.size = *pixels;
    const std::optional<float> density = script::WindowOptions::ParseDpi(parser.value(dpi));
    if (!density)
        return usage(script::WindowOptions::kDpiProblem.arg(parser.value(dpi)));
    options.dpi = *density;
    if (parser.isSet(seed)) {
        bool ok = false;
        // ok turns false for text that is not a number and for values past 32 bits, such as
        // 4294967296.
        options.seed = parser.value(seed).toUInt(&ok);
        if (!ok)
            return usage(
                QStringLiteral("--seed needs a whole number, got \"%1\"").arg(parser.value(seed)));
    }
    return options;
}

// An empty file gives an empty string, not nullopt, so it counts as a script that was read.
std::optional<QString> ReadScript(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        PrintError(QStringLiteral("cannot read script %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

int Run(const Options& options, const QString& text) {
    // The whole script is parsed before anything is built, so an exception from the parser leaves
    // no half-started run.
    const std::vector<script::ScriptCommand> commands = script::ScriptParser::Parse(text);
    // Declared before the engine and the driver, which use it, so that it is destroyed after them.
    platform::HeadlessServices services(options.dataDir.isEmpty()
                                            ? platform::HeadlessServices::DefaultDataFolder()
                                            : options.dataDir,
                                        options.seed);
    platform::Engine engine(services, script::FindAssetsDir());
    // The behaviours, the viewport and the density are all set before LoadScreen, so they are in
    // place when the first screen is loaded.
    RegisterTableBehaviours(engine.behaviours());
    RegisterJournalBehaviours(engine.behaviours());
    script::HeadlessDriver driver(engine, services);
    engine.SetViewport(options.size);
    engine.SetDpi(options.dpi);
    engine.LoadScreen(0);
    // One frame runs before the first command, so the script starts on a screen that has already
    // been through a frame.
    driver.RunFrame(script::ScriptRunner::kFrameSeconds);
    script::ScriptRunner(driver).Run(commands);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setOrganizationName(QStringLiteral("solotable"));
    QCoreApplication::setApplicationName(QStringLiteral("solotable"));
    // Must exist before Run: FindAssetsDir needs the application's location unless
    // SOLOTABLE_ASSETS is set.
    QCoreApplication app(argc, argv);

    int exitCode = 0;
    const std::optional<Options> options = ParseOptions(app.arguments(), exitCode);
    if (!options)
        return exitCode;
    const std::optional<QString> text = ReadScript(options->script);
    if (!text)
        return kScriptFailed;
    try {
        return Run(*options, *text);
    } catch (const script::ScriptError& error) {
        // Printed as the error words it, without the program name that PrintError puts in front.
        PrintTo(stderr, error.message() + u'\n');
        return kScriptFailed;
    } catch (const std::exception& error) {
        // The program itself could not start, e.g. its assets are missing.
        PrintError(QString::fromStdString(error.what()));
        return 1;
    }
}
