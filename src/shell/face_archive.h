#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

// The card faces painted at build time and shipped in the resources, so that a start
// paints none of them. The archive holds each face's texture path and its RGBA8888 rows;
// the images read from it use its bytes in place, so they cost no memory of their own.
class FaceArchive {
public:
    // Painted with this painter's version and size, or not used.
    static constexpr quint32 kVersion = 1;
    // Where the build puts it.
    static constexpr const char* kResource = ":/solotable/faces.bin";

    static QByteArray Write(const QHash<QString, QImage>& faces);
    // Empty when bytes are not an archive of this version or size.
    static QHash<QString, QImage> Read(const uchar* bytes, qint64 size);
    // The archive in the resources; empty without one.
    static QHash<QString, QImage> Shipped();
    // Gives the shipped archive's pages back to the system: once its faces are uploaded,
    // they would otherwise stay in memory beside their textures. A face read again is
    // read from the file again, as it was the first time.
    static void ReleaseShippedPages();
};
