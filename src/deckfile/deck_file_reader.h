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
    // More cards than this in one deck file stop the play table's read at the line that
    // would pass it.
    static constexpr int MaxCards = 10000;

    // Reads the whole file; false when it cannot be opened or read.
    bool Open(const QString& path);
    // Reads the bytes of a file as Open does.
    void OpenBytes(const QByteArray& bytes);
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

    // The copies the play table makes of a line with this count text when cardsBefore cards
    // came before it (none for 0 or less); nullopt when the count is not a whole number or
    // would take the file past MaxCards, which stops its read.
    static std::optional<int> Copies(QStringView countText, int cardsBefore);

private:
    std::optional<QString> ReadLine();

    QString text_;
    qsizetype position_ = 0;
    int lineNumber_ = 0;
};
