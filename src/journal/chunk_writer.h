#pragma once

#include <QByteArray>
#include <QList>
#include <QQuaternion>
#include <QString>
#include <QVector3D>

// Appends values as a QDataStream of version Qt_6_4 writes them (big-endian, a bool as one
// byte, a float as its single-precision bits, a string as its byte count and UTF-16, an array
// as its size and bytes, a null string or array as 0xffffffff), straight into
// the array: the same bytes without a device call for every field, which is most of the
// time of a state holding a long card list.
class ChunkWriter {
public:
    explicit ChunkWriter(QByteArray& bytes) : bytes_(bytes) {}

    ChunkWriter& operator<<(qint32 value);
    ChunkWriter& operator<<(quint32 value) { return *this << qint32(value); }
    ChunkWriter& operator<<(qint8 value);
    ChunkWriter& operator<<(quint64 value);
    ChunkWriter& operator<<(qint64 value) { return *this << quint64(value); }
    ChunkWriter& operator<<(float value);
    ChunkWriter& operator<<(const QVector3D& vector);
    ChunkWriter& operator<<(const QQuaternion& quaternion);
    ChunkWriter& operator<<(bool value);
    ChunkWriter& operator<<(const QString& text);
    ChunkWriter& operator<<(const QByteArray& bytes);
    template <class T> ChunkWriter& operator<<(const QList<T>& list) {
        *this << quint32(list.size());
        for (const T& item : list)
            *this << item;
        return *this;
    }

private:
    QByteArray& bytes_;
};
