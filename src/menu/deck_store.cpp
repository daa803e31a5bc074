/*
 * Maps deck names to text files in one folder and lists, writes and deletes them. Exists, Write
 * and Remove put the name through Usable before touching the disk, and List drops files whose
 * names fail the same rule. The folder is the only state, so each call sees the disk as it is
 * then. With an empty folder, nothing is listed and the other disk operations return false.
 */
#include "menu/deck_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

const QString Extension = QStringLiteral(".txt");

bool IsControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

} // namespace

DeckStore::DeckStore(QString folder) : folder_(std::move(folder)) {}

QString DeckStore::FolderIn(const QString& dataFolder) {
    // Without the check, an unknown data folder would give "/Deck" at the root of the file system.
    return dataFolder.isEmpty() ? QString() : dataFolder + QStringLiteral("/Deck");
}

int DeckStore::Preselected(const std::vector<Entry>& entries, const QString& deckFile) {
    const auto chosen = std::find_if(entries.begin(), entries.end(),
                                     [&](const Entry& entry) { return entry.path == deckFile; });
    // An empty list also gives 0, so the caller has to check that there are entries before using
    // the index.
    return chosen == entries.end() ? 0 : static_cast<int>(chosen - entries.begin());
}

bool DeckStore::IsValidName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c == u'/' || c == u'\\' || IsControl(c); });
}

bool DeckStore::Create() const {
    return !folder_.isEmpty() && QDir().mkpath(folder_);
}

std::vector<DeckStore::Entry> DeckStore::List() const {
    std::vector<Entry> entries;
    if (folder_.isEmpty())
        return entries;
    const QDir dir(folder_);
    // The case-sensitive filter leaves out "A.TXT", whose name would lead PathOf to "A.txt", a
    // different file where case matters. Hidden files are included, since a name with a leading
    // dot passes the name rule.
    const QStringList files = dir.entryList(
        {QStringLiteral("*") + Extension},
        QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::CaseSensitive, QDir::Unsorted);
    for (const QString& file : files) {
        // "A.txt" becomes "A", while a file called just ".txt" leaves an empty name and is dropped
        // by the check below.
        const QString name = file.chopped(Extension.size());
        if (IsValidName(name))
            entries.push_back({name, PathOf(name)});
    }
    return entries;
}

// Does not check the name, so callers that go on to touch the file must do so first.
QString DeckStore::PathOf(const QString& name) const {
    return folder_ + u'/' + name + Extension;
}

bool DeckStore::Exists(const QString& name) const {
    if (!Usable(name))
        return false;
    const QFileInfo file(PathOf(name));
    // isFile() follows links and is true for a link to a file, hence the second test.
    return file.isFile() && !file.isSymLink();
}

// A link would make the write land wherever it points.
bool DeckStore::Write(const QString& name, const QStringList& lines) const {
    if (!Usable(name) || QFileInfo(PathOf(name)).isSymLink())
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    // Unbuffered, so that a short write (a full disk, a file size limit) shows in what
    // write() returns: Qt 6.4's commit() does not see a failure of its own buffered flush.
    QSaveFile file(PathOf(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Any failure up to here drops the temporary file and leaves the old deck as it was.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFile::NoError) {
        file.cancelWriting();
        return false;
    }
    // Only this call puts the new content under the deck's name.
    return file.commit();
}

bool DeckStore::Remove(const QString& name) const {
    return Exists(name) && QFile::remove(PathOf(name));
}

bool DeckStore::Usable(const QString& name) const {
    return !folder_.isEmpty() && IsValidName(name);
}
