/*
 * Each operator appends to the end of the caller's array, which must outlive the writer. Vectors,
 * quaternions, floats and lengths are passed on to the simpler operators, so the byte order is
 * decided in few places.
 */
#include "journal/chunk_writer.h"

#include <QtEndian>
#include <cstring>

ChunkWriter& ChunkWriter::operator<<(qint32 value) {
    const qsizetype at = bytes_.size();
    bytes_.resize(at + 4);
    // The data pointer is taken after the resize, which may have moved the array.
    qToBigEndian<qint32>(value, bytes_.data() + at);
    return *this;
}

ChunkWriter& ChunkWriter::operator<<(qint8 value) {
    bytes_.append(char(value));
    return *this;
}

ChunkWriter& ChunkWriter::operator<<(quint64 value) {
    const qsizetype at = bytes_.size();
    bytes_.resize(at + 8);
    qToBigEndian<quint64>(value, bytes_.data() + at);
    return *this;
}

// The bits as they are, NaNs and negative zero too, as the stream copies them.
ChunkWriter& ChunkWriter::operator<<(float value) {
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return *this << bits;
}

ChunkWriter& ChunkWriter::operator<<(const QVector3D& vector) {
    return *this << vector.x() << vector.y() << vector.z();
}

ChunkWriter& ChunkWriter::operator<<(const QQuaternion& quaternion) {
    return *this << quaternion.scalar() << quaternion.x() << quaternion.y() << quaternion.z();
}

ChunkWriter& ChunkWriter::operator<<(bool value) {
    bytes_.append(char(value ? 1 : 0));
    return *this;
}

// The count is in bytes, two for each UTF-16 unit: "AB" is written as 00 00 00 04 00 41 00 42. An
// empty string has count 0 and so stays distinct from a null one.
ChunkWriter& ChunkWriter::operator<<(const QString& text) {
    if (text.isNull())
        return *this << quint32(0xffffffff);
    *this << quint32(text.size() * 2);
    const qsizetype at = bytes_.size();
    bytes_.resize(at + text.size() * 2);
    qToBigEndian<char16_t>(text.utf16(), text.size(), bytes_.data() + at);
    return *this;
}

ChunkWriter& ChunkWriter::operator<<(const QByteArray& bytes) {
    if (bytes.isNull())
        return *this << quint32(0xffffffff);
    *this << quint32(bytes.size());
    bytes_.append(bytes);
    return *this;
}
