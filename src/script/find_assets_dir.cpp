#include "script/find_assets_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace script {

namespace {

QString InstalledAssetsDir() {
    if (!QCoreApplication::instance())
        return {};
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../" SOLOTABLE_INSTALLED_ASSETS));
}

} // namespace

QString FindAssetsDir() {
    const QString fromEnvironment = qEnvironmentVariable("SOLOTABLE_ASSETS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString installed = InstalledAssetsDir();
    if (!installed.isEmpty() && QFileInfo(installed).isDir())
        return installed;
    return QStringLiteral(SOLOTABLE_SOURCE_ASSETS);
}

} // namespace script
