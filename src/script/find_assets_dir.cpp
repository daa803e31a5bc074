#include "script/find_assets_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace script {

namespace {

// This file lives in src/script of the source tree, so its own path leads to assets/.
QString SourceAssetsDir() {
    return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                           QStringLiteral("/../../assets"));
}

QString InstalledAssetsDir() {
    if (!QCoreApplication::instance())
        return {};
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/solotable/assets"));
}

} // namespace

QString FindAssetsDir() {
    const QString fromEnvironment = qEnvironmentVariable("SOLOTABLE_ASSETS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString installed = InstalledAssetsDir();
    if (!installed.isEmpty() && QFileInfo(installed).isDir())
        return installed;
    return SourceAssetsDir();
}

} // namespace script
