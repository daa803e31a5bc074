#pragma once

#include <QDataStream>
#include <QIODevice>
#include <QList>

// Lists in the kept game's chunks, in the stream's own list format. Reading one checks its
// count against the bytes left first: the stream's own reading reserves room for whatever
// count a damaged file claims.
template <class T> void PutList(QDataStream& out, const QList<T>& list) {
    out << quint32(list.size());
    for (const T& item : list)
        out << item;
}

template <class T> QDataStream& TakeList(QDataStream& in, QList<T>& list) {
    list.clear();
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok)
        return in;
    if (!in.device() || count > quint64(in.device()->bytesAvailable())) {
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    }
    list.reserve(count);
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        T item;
        in >> item;
        list << item;
    }
    return in;
}
