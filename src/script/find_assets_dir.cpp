#include "script/find_assets_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace script {

namespace {

QString InstalledAssetsDir() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../" SOLOTABLE_INSTALLED_ASSETS));
}

// Only a binary still in the folder it was built in may read the source tree's assets: an
// installed copy must never depend on the checkout it came from.
bool RunsFromBuildTree() {
    const QString buildDir = QFileInfo(QStringLiteral(SOLOTABLE_BUILD_DIR)).canonicalFilePath();
    if (buildDir.isEmpty())
        return false;
    const QString binaryDir = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    return binaryDir == buildDir || binaryDir.startsWith(buildDir + QLatin1Char('/'));
}

} // namespace

QString FindAssetsDir() {
    const QString fromEnvironment = qEnvironmentVariable("SOLOTABLE_ASSETS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (!QCoreApplication::instance())
        return {};
    const QString installed = InstalledAssetsDir();
    if (QFileInfo(installed).isDir() || !RunsFromBuildTree())
        return installed;
    return QStringLiteral(SOLOTABLE_SOURCE_ASSETS);
}

} // namespace script
