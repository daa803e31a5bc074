#include "window_fixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
