#pragma once

#include <QString>

// The saved logs: UTF-8 text files in a folder of their own in the data folder.
class LogFile {
public:
    LogFile() = delete;

    static QString FolderIn(const QString& dataFolder);
    // Writes text as fileName in the folder, or beside it as "NAME-2.txt" and so on when a
    // log of that name is there already. The name written; empty when the folder or the
    // file cannot be written, and then no file is left.
    static QString Save(const QString& dataFolder, const QString& fileName, const QString& text);
};
