#include "window_fixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// Under the leak checker, libraries stay loaded to the end: memory that the GL driver or a
// Qt plugin keeps would otherwise be reported, unnamed, once its library is unloaded.
extern "C" int dlclose(void* handle) {
    (void)handle;
    return 0;
}
#endif

// The real window needs a display: CTest runs this program under xvfb-run.
int main(int argc, char** argv) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QDir(runtime.path()).absolutePath().toUtf8());
    QGuiApplication::setOrganizationName(QStringLiteral("solotable"));
    QGuiApplication::setApplicationName(QStringLiteral("solotable-tests"));
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP")));
    WindowFixture::InstallWarningCatcher();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
