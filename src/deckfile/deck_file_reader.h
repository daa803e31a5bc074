#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The line-level reading of a deck file that the play table and the editor share: the
// file in UTF-8 (a byte-order mark skipped), lines ending at LF, CR LF or CR, the two
// header flags, then one line at a time split at every comma. What a line means is each
// reader's own business.
class DeckFileReader {
public:
    // Lines with more fields than this are refused by both readers: no row holds them.
    static constexpr int MaxFields = 7;

    // Reads the whole file; false when it cannot be opened or read.
    bool Open(const QString& path);
    // The next header line as a truth value; nullopt when missing or not true or false.
    std::optional<bool> ReadFlag();
    // The next line's fields; nullopt when no characters are left.
    std::optional<QStringList> ReadFields();
    // The number of the line read last, from 1.
    int lineNumber() const { return lineNumber_; }

    static bool IsCardLine(const QStringList& fields) { return fields.size() < 4; }
    // Fewer than three fields (an empty line is one) or more than MaxFields.
    static bool IsMalformed(const QStringList& fields) {
        return fields.size() < 3 || fields.size() > MaxFields;
    }

private:
    std::optional<QString> ReadLine();

    QString text_;
    qsizetype position_ = 0;
    int lineNumber_ = 0;
};
