#pragma once

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

// A kept game fuzz input: the game's chunks, each after its length in two bytes
// (little-endian). The targets frame them as the journal does, with right checksums, so the
// fuzzing reaches what the chunks hold rather than the checksums.
inline QList<QByteArray> KeptGameChunks(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<QByteArray> chunks;
    for (qsizetype at = 0; at + 2 <= bytes.size();) {
        const qsizetype length = quint8(bytes[at]) | quint8(bytes[at + 1]) << 8;
        at += 2;
        chunks << bytes.mid(at, length);
        at += length;
    }
    return chunks;
}
