#include "journal/chunk_writer.h"

#include <QtEndian>

ChunkWriter& ChunkWriter::operator<<(qint32 value) {
    const qsizetype at = bytes_.size();
    bytes_.resize(at + 4);
    qToBigEndian<qint32>(value, bytes_.data() + at);
    return *this;
}

ChunkWriter& ChunkWriter::operator<<(bool value) {
    bytes_.append(char(value ? 1 : 0));
    return *this;
}

ChunkWriter& ChunkWriter::operator<<(const QString& text) {
    if (text.isNull())
        return *this << quint32(0xffffffff);
    *this << quint32(text.size() * 2);
    const qsizetype at = bytes_.size();
    bytes_.resize(at + text.size() * 2);
    qToBigEndian<char16_t>(text.utf16(), text.size(), bytes_.data() + at);
    return *this;
}
