/*
 * Packs a card's place and pose into 36 little-endian bytes and back: three single bytes and a
 * zero, two 16-bit numbers, then seven floats from byte 8 on. WriteTo and ReadFrom must keep the
 * same field order, as nothing in the bytes names a field.
 */
#include "journal/card_record.h"

#include <QtEndian>
#include <bit>

namespace {

// Moves the caller's pointer on by four, so calls in a row fill neighbouring fields.
void PutFloat(char*& at, float value) {
    qToLittleEndian<quint32>(std::bit_cast<quint32>(value), at);
    at += 4;
}

float TakeFloat(const char*& at) {
    const auto value = std::bit_cast<float>(qFromLittleEndian<quint32>(at));
    at += 4;
    return value;
}

} // namespace

void CardRecord::WriteTo(char* bytes) const {
    bytes[0] = static_cast<char>(place);
    bytes[1] = static_cast<char>(flags);
    bytes[2] = static_cast<char>(face);
    // No field uses this byte, but records are compared byte by byte and Absent starts from
    // uninitialized memory, so it needs a fixed value.
    bytes[3] = 0;
    qToLittleEndian<quint16>(pile, bytes + 4);
    qToLittleEndian<quint16>(index, bytes + 6);
    char* at = bytes + 8;
    for (const float value : {position.x(), position.y(), position.z(), rotation.scalar(),
                              rotation.x(), rotation.y(), rotation.z()})
        PutFloat(at, value);
}

CardRecord CardRecord::ReadFrom(const char* bytes) {
    CardRecord record;
    record.place = static_cast<quint8>(bytes[0]);
    record.flags = static_cast<quint8>(bytes[1]);
    record.face = static_cast<quint8>(bytes[2]);
    record.pile = qFromLittleEndian<quint16>(bytes + 4);
    record.index = qFromLittleEndian<quint16>(bytes + 6);
    const char* at = bytes + 8;
    // Each float is taken in its own statement, because C++ leaves the order of constructor
    // arguments open and the reads must follow the bytes.
    const float x = TakeFloat(at);
    const float y = TakeFloat(at);
    const float z = TakeFloat(at);
    record.position = QVector3D(x, y, z);
    const float scalar = TakeFloat(at);
    const float rx = TakeFloat(at);
    const float ry = TakeFloat(at);
    const float rz = TakeFloat(at);
    record.rotation = QQuaternion(scalar, rx, ry, rz);
    return record;
}

QByteArray CardRecord::Absent() {
    QByteArray bytes(Size, Qt::Uninitialized);
    CardRecord().WriteTo(bytes.data());
    return bytes;
}
