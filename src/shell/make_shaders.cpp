// Build tool: runs the shell once, without a display or a graphics device, through the
// menu's first frame and the table's looks the shell prepares after it, and writes the
// material shaders Quick 3D generated for them as a collection of pregenerated shaders.
#include "journal/journal_behaviours.h"
#include "platform/engine.h"
#include "script/find_assets_dir.h"
#include "shell/card_image_provider.h"
#include "shell/shader_collection.h"
#include "shell/shell.h"
#include "shell/shell_services.h"
#include "shell/texture_cache.h"
#include "table/table_behaviours.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int kSwapsNeeded = 3;
constexpr int kTimeoutMs = 30000;

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s COLLECTION\n", argv[0]);
        return 2;
    }
    // Quick 3D generates its shaders all the same on the null graphics backend.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "rhi");
    qputenv("QSG_RHI_BACKEND", "null");
    qputenv("QT_RHI_SHADER_DEBUG", "1");
    ShaderCollection::Capture();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));

    const QTemporaryDir data;
    ShellServices services(data.path(), 1);
    platform::Engine engine(services, script::FindAssetsDir());
    RegisterTableBehaviours(engine.behaviours());
    RegisterJournalBehaviours(engine.behaviours());
    const QSize size(1280, 720);
    engine.SetViewport(size);
    engine.LoadScreen(0);

    const TextureCache textures;
    QQmlApplicationEngine qml;
    qml.addImageProvider(QStringLiteral("cards"), new CardImageProvider(textures));
    qml.load(QUrl(QStringLiteral("qrc:/qt/qml/Solotable/qml/Main.qml")));
    if (qml.rootObjects().isEmpty())
        return 1;
    Shell shell(engine, qml, textures);
    qml.rootContext()->setContextProperty(QStringLiteral("shell"), &shell);
    shell.window()->resize(size);

    // The first swap shows the menu; the 3D view is made after it and draws the table's
    // looks, one a frame; a few frames more, and every one of them has been drawn. Those
    // frames are asked for here: a menu standing still draws none.
    int swaps = 0;
    QObject::connect(&shell, &Shell::sceneReadied, &app, [&] { shell.window()->update(); });
    QObject::connect(shell.window(), &QQuickWindow::frameSwapped, &app, [&] {
        if (!shell.sceneReady())
            return;
        if (++swaps == kSwapsNeeded)
            QCoreApplication::exit(0);
        else
            shell.window()->update();
    });
    QTimer::singleShot(kTimeoutMs, &app, [] { QCoreApplication::exit(1); });
    shell.RunFrame(0);
    shell.StartTicking();
    if (app.exec() != 0) {
        std::fprintf(stderr, "%s: the window drew no frames\n", argv[0]);
        return 1;
    }
    QString error;
    if (!ShaderCollection::Write(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], qPrintable(error));
        return 1;
    }
    return 0;
}
