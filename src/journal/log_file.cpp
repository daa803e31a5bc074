#include "journal/log_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Two saves in one second keep both logs.
constexpr int MaxTries = 100;

QString FreeName(const QDir& folder, const QString& fileName) {
    const QFileInfo info(fileName);
    for (int i = 1; i <= MaxTries; ++i) {
        const QString name =
            i == 1 ? fileName
                   : info.completeBaseName() + u'-' + QString::number(i) + u'.' + info.suffix();
        if (!QFileInfo::exists(folder.filePath(name)))
            return name;
    }
    return {};
}

} // namespace

QString LogFile::FolderIn(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("Log"));
}

// Through a save file, unbuffered, so that a short write shows at the write and nothing of
// it is committed.
QString LogFile::Save(const QString& dataFolder, const QString& fileName, const QString& text) {
    const QDir folder(FolderIn(dataFolder));
    if (!folder.mkpath(QStringLiteral(".")))
        return {};
    const QString name = FreeName(folder, fileName);
    if (name.isEmpty())
        return {};
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return name;
}
