#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The deck folder: its deck files by name, and the only code that writes or deletes one.
// A deck name is a plain file name in the folder; every operation refuses any other name,
// so nothing outside the folder is ever touched.
class DeckStore {
public:
    struct Entry {
        QString name; // the file name without ".txt"
        QString path; // folder, "/", name and ".txt"
    };

    explicit DeckStore(QString folder);

    // The deck folder of a data folder; empty when the data folder is unknown.
    static QString FolderIn(const QString& dataFolder);
    // The entry to show first: the one whose path is deckFile exactly, else the first.
    static int Preselected(const std::vector<Entry>& entries, const QString& deckFile);
    // No path separator, not "." or "..", no control character, not empty.
    static bool IsValidName(const QString& name);

    const QString& folder() const { return folder_; }
    bool Create() const;
    // The "*.txt" files of the folder in the order the file system gives them. Links and
    // files whose names break the name rule are not decks.
    std::vector<Entry> List() const;
    QString PathOf(const QString& name) const;
    bool Exists(const QString& name) const;
    // Replaces the file whole or not at all: the lines go to a temporary file in the folder
    // that is then renamed over the old one. Each line ends with LF, UTF-8 without a BOM.
    bool Write(const QString& name, const QStringList& lines) const;
    bool Remove(const QString& name) const;

private:
    bool Usable(const QString& name) const;

    QString folder_;
};
