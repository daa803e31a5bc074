/*
 * Lays out the kept game as big-endian bytes: a header of magic and version, then chunks that each
 * follow a six-byte frame of length and checksum. Header and Frame build the pieces for a writer
 * to join, and ReadChunks takes the same layout apart, giving chunks only when the whole file
 * holds. Inspect is that same read with the chunks dropped, so the two judge a file alike.
 */
#include "deckfile/kept_game_file.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QtEndian>

namespace {

constexpr qsizetype HeaderSize = 8;
constexpr qsizetype FrameSize = 6;

quint32 ReadU32(const char* data) {
    return qFromBigEndian<quint32>(data);
}

} // namespace

QString KeptGameFile::PathIn(const QString& dataFolder) {
    return dataFolder + QStringLiteral("/game.kept");
}

QByteArray KeptGameFile::Header() {
    QByteArray header(HeaderSize, Qt::Uninitialized);
    qToBigEndian<quint32>(Magic, header.data());
    qToBigEndian<quint32>(Version, header.data() + 4);
    return header;
}

// A chunk of three bytes becomes nine: 00 00 00 03, two checksum bytes, then the chunk.
QByteArray KeptGameFile::Frame(const QByteArray& chunk) {
    QByteArray framed(FrameSize, Qt::Uninitialized);
    qToBigEndian<quint32>(static_cast<quint32>(chunk.size()), framed.data());
    qToBigEndian<quint16>(qChecksum(chunk), framed.data() + 4);
    return framed + chunk;
}

QList<QByteArray> KeptGameFile::ReadChunks(const QString& path, Check* check) {
    const auto answer = [check](Check value) {
        if (check)
            *check = value;
        return QList<QByteArray>();
    };
    QFile file(path);
    if (!file.exists())
        return answer(Check::None);
    if (!file.open(QIODevice::ReadOnly))
        return answer(Check::Unreadable);
    const QByteArray bytes = file.readAll();
    // A read that breaks off still returns the bytes it got; without this test they would pass for
    // a damaged file.
    if (file.error() != QFileDevice::NoError)
        return answer(Check::Unreadable);
    if (bytes.size() < HeaderSize || ReadU32(bytes.constData()) != Magic)
        return answer(Check::Damaged);
    if (ReadU32(bytes.constData() + 4) != Version)
        return answer(Check::OtherVersion);
    QList<QByteArray> chunks;
    qsizetype at = HeaderSize;
    while (at < bytes.size()) {
        if (bytes.size() - at < FrameSize)
            return answer(Check::Damaged);
        const quint32 size = ReadU32(bytes.constData() + at);
        const quint16 sum = qFromBigEndian<quint16>(bytes.constData() + at + 4);
        at += FrameSize;
        // The length comes from the file and can be as large as 4294967295, so it is tested before
        // mid, which would quietly return a shorter chunk.
        if (size > quint64(bytes.size() - at))
            return answer(Check::Damaged);
        QByteArray chunk = bytes.mid(at, size);
        if (qChecksum(chunk) != sum)
            return answer(Check::Damaged);
        chunks << std::move(chunk);
        at += size;
    }
    // A header alone is no game: a Good answer promises at least one chunk.
    if (chunks.isEmpty())
        return answer(Check::Damaged);
    if (check)
        *check = Check::Good;
    return chunks;
}

KeptGameFile::Check KeptGameFile::Inspect(const QString& path) {
    Check check = Check::None;
    ReadChunks(path, &check);
    return check;
}

// Takes the first free number: with .bad1 there, the file becomes .bad2. A failed rename is not
// tried again under the next number.
bool KeptGameFile::SetAside(const QString& path) {
    for (int n = 1; n < 1000; ++n) {
        const QString aside = path + QStringLiteral(".bad%1").arg(n);
        if (!QFileInfo::exists(aside))
            return QFile::rename(path, aside);
    }
    return false;
}

bool KeptGameFile::Remove(const QString& path) {
    return !QFileInfo::exists(path) || QFile::remove(path);
}
