/*
 * Loads a deck file into one string and hands it out line by line from a moving position, which
 * ReadFlag and ReadFields both advance.
 */
#include "deckfile/deck_file_reader.h"

#include "deckfile/text_number.h"

#include <QFile>

bool DeckFileReader::Open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll can return part of a file when reading fails, so the error is checked before the
    // text is replaced; a failed Open leaves the earlier text and position.
    if (file.error() != QFile::NoError)
        return false;
    OpenBytes(bytes);
    return true;
}

void DeckFileReader::OpenBytes(const QByteArray& bytes) {
    text_ = QString::fromUtf8(bytes);
    if (text_.startsWith(QChar(0xfeff)))
        text_.remove(0, 1);
    position_ = 0;
    lineNumber_ = 0;
}

std::optional<QString> DeckFileReader::ReadLine() {
    if (position_ >= text_.size())
        return std::nullopt;
    qsizetype end = position_;
    while (end < text_.size() && text_[end] != u'\n' && text_[end] != u'\r')
        ++end;
    const QString line = text_.mid(position_, end - position_);
    position_ = end;
    if (position_ < text_.size()) {
        // In "a\r\nb" the first line ends at 1 and the position jumps to 3; stepping by one would
        // yield an extra empty line.
        const bool crlf = text_[position_] == u'\r' && position_ + 1 < text_.size() &&
                          text_[position_ + 1] == u'\n';
        position_ += crlf ? 2 : 1;
    }
    ++lineNumber_;
    return line;
}

std::optional<bool> DeckFileReader::ReadFlag() {
    const std::optional<QString> line = ReadLine();
    if (!line)
        return std::nullopt;
    return TextNumber::ParseTruth(*line);
}

std::optional<QStringList> DeckFileReader::ReadFields() {
    const std::optional<QString> line = ReadLine();
    if (!line)
        return std::nullopt;
    return line->split(u',');
}

std::optional<int> DeckFileReader::Copies(QStringView countText, int cardsBefore) {
    const std::optional<qint32> count = TextNumber::ParseWhole(countText);
    if (!count)
        return std::nullopt;
    if (*count <= 0)
        return 0;
    // Subtracting keeps a huge count from overflowing a sum. With 9998 cards before, 2 passes and
    // 3 is refused.
    if (*count > MaxCards - cardsBefore)
        return std::nullopt;
    return *count;
}
