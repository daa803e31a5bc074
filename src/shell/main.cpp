#include "journal/journal_behaviours.h"
#include "platform/engine.h"
#include "platform/headless_services.h"
#include "script/find_assets_dir.h"
#include "script/script_error.h"
#include "script/script_parser.h"
#include "script/script_runner.h"
#include "script/window_options.h"
#include "shell/card_image_provider.h"
#include "shell/frame_stats.h"
#include "shell/graphics_probe.h"
#include "shell/shell.h"
#include "shell/shell_driver.h"
#include "shell/shell_services.h"
#include "shell/texture_cache.h"
#include "shell/ui_mirror.h"
#include "table/table_behaviours.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QUrl kMainQml(QStringLiteral("qrc:/qt/qml/Solotable/qml/Main.qml"));

struct Options {
    QString dataDir;
    std::optional<quint32> seed;
    QSize size{1280, 720};
    std::optional<float> dpi;
    QString screenshot;
    QString script;
    QString stats;
};

std::optional<Options> ParseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A one-player card table."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir("data-dir", "Private data folder (decks live in DIR/Deck).",
                                     "DIR");
    const QCommandLineOption seed("seed", "Seed of the random source, for repeatable shuffles.",
                                  "N");
    const QCommandLineOption size("size", "Window size in pixels.", "WxH", "1280x720");
    const QCommandLineOption screenshot(
        "screenshot", "Save the window after the first frames (or the script), then quit.", "FILE");
    const QCommandLineOption script("script", "Run a script through real input events, then quit.",
                                    "FILE");
    const QCommandLineOption stats(
        "stats",
        "Measure start-up, screen switches and every frame; write them to FILE as JSON at exit. "
        "A script's frames then follow the window's tick.",
        "FILE");
    const QCommandLineOption dpi(
        "dpi", "Screen density in dots per inch (default: the screen's physical one).", "N");
    parser.addOptions({dataDir, seed, size, dpi, screenshot, script, stats});
    parser.process(arguments);

    Options options;
    options.dataDir = parser.isSet(dataDir) ? parser.value(dataDir)
                                            : platform::HeadlessServices::DefaultDataFolder();
    if (parser.isSet(seed)) {
        bool ok = false;
        options.seed = parser.value(seed).toUInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "--seed needs a whole number from 0 to 4294967295\n");
            return std::nullopt;
        }
    }
    const std::optional<QSize> pixels = script::WindowOptions::ParseSize(parser.value(size));
    if (!pixels) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(script::WindowOptions::kSizeProblem.arg(parser.value(size))));
        return std::nullopt;
    }
    options.size = *pixels;
    if (parser.isSet(dpi)) {
        options.dpi = script::WindowOptions::ParseDpi(parser.value(dpi));
        if (!options.dpi) {
            std::fprintf(stderr, "%s\n",
                         qPrintable(script::WindowOptions::kDpiProblem.arg(parser.value(dpi))));
            return std::nullopt;
        }
    }
    options.screenshot = parser.value(screenshot);
    options.script = parser.value(script);
    options.stats = parser.value(stats);
    return options;
}

// A measured script starts as a user would: once the menu is on the screen.
void AwaitFirstFrame(const FrameStats& stats) {
    QEventLoop loop;
    QObject::connect(&stats, &FrameStats::firstFrameSwapped, &loop, &QEventLoop::quit);
    if (stats.firstFrameShown())
        return;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the script; returns the program's exit code.
int RunScript(const QString& path, Shell& shell, const ShellServices& services,
              ShellDriver::Pace pace) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "solotable: cannot read script %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return 2;
    }
    try {
        const auto commands = script::ScriptParser::Parse(QString::fromUtf8(file.readAll()));
        ShellDriver driver(shell, services, pace);
        script::ScriptRunner(driver).Run(commands);
        return 0;
    } catch (const script::ScriptError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 2;
    }
}

// The window and the first screen's QML files, compiled on the QML engine's loader thread
// while this thread goes on with the start.
std::vector<std::unique_ptr<QQmlComponent>> BeginCompiling(QQmlEngine& qml,
                                                           const platform::Ui& firstScreen) {
    std::vector<std::unique_ptr<QQmlComponent>> components;
    for (const QUrl& file : QList<QUrl>{kMainQml} + UiMirror::FilesFor(firstScreen))
        components.push_back(
            std::make_unique<QQmlComponent>(&qml, file, QQmlComponent::Asynchronous));
    return components;
}

void AwaitCompiled(const std::vector<std::unique_ptr<QQmlComponent>>& components) {
    const auto loading = [&components] {
        return std::any_of(components.begin(), components.end(),
                           [](const auto& component) { return component->isLoading(); });
    };
    QEventLoop loop;
    for (const auto& component : components)
        QObject::connect(component.get(), &QQmlComponent::statusChanged, &loop, [&] {
            if (!loading())
                loop.quit();
        });
    if (loading())
        loop.exec();
}

// Without its screens (assets missing or broken) the program cannot start: it says why.
bool LoadFirstScreen(platform::Engine& engine) {
    try {
        engine.LoadScreen(0);
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "solotable: %s\n", error.what());
        return false;
    }
}

int SaveScreenshot(Shell& shell, const QString& file) {
    if (shell.SaveScreenshot(file))
        return 0;
    std::fprintf(stderr, "solotable: cannot write %s\n", qPrintable(file));
    return 1;
}

int Run(QGuiApplication& app, Shell& shell, const ShellServices& services, const Options& options,
        const FrameStats* stats) {
    if (!options.script.isEmpty()) {
        // The script sets the pace: its frames are the only frames, as fast as they run, or
        // at the window's tick when measured. A screenshot, if asked for, shows where the
        // script ended.
        QTimer::singleShot(0, &app, [&] {
            if (stats)
                AwaitFirstFrame(*stats);
            int code = RunScript(options.script, shell, services,
                                 stats ? ShellDriver::Pace::Tick : ShellDriver::Pace::Script);
            if (code == 0 && !options.screenshot.isEmpty())
                code = SaveScreenshot(shell, options.screenshot);
            QCoreApplication::exit(code);
        });
        return app.exec();
    }
    if (!options.screenshot.isEmpty()) {
        // A few frames first, so behaviours have started and the first picture is drawn.
        int frames = 0;
        QObject::connect(&shell, &Shell::frameDone, &app, [&] {
            if (++frames != 10)
                return;
            shell.StopTicking();
            QCoreApplication::exit(SaveScreenshot(shell, options.screenshot));
        });
    }
    shell.StartTicking();
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    const qint64 startNs = FrameStats::MonotonicNs();
    QGuiApplication::setOrganizationName(QStringLiteral("solotable"));
    QGuiApplication::setApplicationName(QStringLiteral("solotable"));
    QGuiApplication::setApplicationVersion(QStringLiteral(SOLOTABLE_VERSION));
    // The 2D images' shared atlas holds only the few small images of the style: the card
    // faces have textures of their own (CardTextureFactory). At its default size, the
    // window's width and height rounded up to powers of two, it would take 8 MB for them.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") &&
        !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "512");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
    QGuiApplication app(argc, argv);
    const auto options = ParseOptions(app.arguments());
    if (!options)
        return 2;
    GraphicsProbe probe;

    QQuickStyle::setStyle(QStringLiteral("Material"));
    // One family for Latin and Japanese alike, so mixed captions match.
    QGuiApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP")));

    ShellServices services(options->dataDir, options->seed);
    platform::Engine engine(services, script::FindAssetsDir());
    RegisterTableBehaviours(engine.behaviours());
    RegisterJournalBehaviours(engine.behaviours());
    engine.SetViewport(options->size);
    engine.SetDpi(options->dpi ? *options->dpi
                               : float(QGuiApplication::primaryScreen()->physicalDotsPerInch()));
    if (!LoadFirstScreen(engine))
        return 1;

    const TextureCache textures;
    // Before the QML engine, so it outlives the window and the render thread that reports
    // to it.
    std::unique_ptr<FrameStats> stats;
    QQmlApplicationEngine qml;
    qml.addImageProvider(QStringLiteral("cards"), new CardImageProvider(textures));
    // While the probe loads the graphics driver.
    AwaitCompiled(BeginCompiling(qml, engine.ui()));
    probe.Wait();
    // Mapped at its final size, so the X server and the first frame do not see another.
    qml.setInitialProperties({{QStringLiteral("width"), options->size.width()},
                              {QStringLiteral("height"), options->size.height()}});
    qml.load(kMainQml);
    if (qml.rootObjects().isEmpty())
        return 1;
    Shell shell(engine, qml, textures);
    QObject::connect(&shell, &Shell::firstFrameShown, &app, [&qml, &shell, &engine] {
        // The QML files the first screen did not need, compiled on the loader thread while
        // the menu shows, so that no later screen compiles one in its first frame.
        for (const QUrl& file : UiMirror::AllFiles())
            new QQmlComponent(&qml, file, QQmlComponent::Asynchronous, &shell);
        // Its image plugin and the icon's pictures for the window can wait for the menu.
        QGuiApplication::setWindowIcon(
            QIcon(QStringLiteral(":/qt/qml/Solotable/icons/solotable.svg")));
        // No switch to another screen reads its files then.
        engine.resources().Preload();
    });
    // Once the 3D view is made and the start's peak of memory is over: the fonts' pages
    // the warm-up reads would add to it.
    QObject::connect(&shell, &Shell::sceneReadied, &app,
                     [&shell, &engine] { shell.uiMirror().WarmTexts(engine.resources()); });
    qml.rootContext()->setContextProperty(QStringLiteral("shell"), &shell);
    if (!options->stats.isEmpty()) {
        stats = std::make_unique<FrameStats>(shell.window(), startNs);
        shell.SetStats(stats.get());
    }
    shell.RunFrame(0);
    const int code = Run(app, shell, services, *options, stats.get());
    if (stats && !stats->Write(options->stats)) {
        std::fprintf(stderr, "solotable: cannot write %s\n", qPrintable(options->stats));
        return code == 0 ? 1 : code;
    }
    return code;
}
