/*
 * Packs the painted faces into one block of bytes and reads them back without copying the pixels.
 * The block is an 8-byte mark, four header words, then for each face a name length, the name
 * padded to four bytes, and its rows. Write and Read must agree on this layout, and words are
 * stored in the machine's own byte order. Shipped reads the block from the resources, and
 * ReleaseShippedPages later drops its pages from memory.
 */
#include "shell/face_archive.h"

#include "shell/card_texture_painter.h"

#include <QResource>
#include <QStringList>
#include <cstring>
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr char kMagic[8] = {'S', 'T', 'F', 'A', 'C', 'E', 'S', '\n'};
constexpr int kHeaderWords = 4; // version, width, height, count

void Put(QByteArray& out, quint32 word) {
    out.append(reinterpret_cast<const char*>(&word), sizeof word);
}

// The next word, or false past the end.
bool Take(const uchar* bytes, qint64 size, qint64& at, quint32& word) {
    if (at + qint64(sizeof word) > size)
        return false;
    std::memcpy(&word, bytes + at, sizeof word);
    at += sizeof word;
    return true;
}

// Rounds up to a multiple of four, so that words and pixel rows stay aligned from the start of the
// archive: a 10-byte name takes 12 bytes, a 12-byte name stays at 12.
qint64 Padded(qint64 size) {
    return (size + 3) & ~qint64(3);
}

} // namespace

QByteArray FaceArchive::Write(const QHash<QString, QImage>& faces) {
    QByteArray out(kMagic, sizeof kMagic);
    Put(out, kVersion);
    Put(out, CardTexturePainter::Width);
    Put(out, CardTexturePainter::Height);
    Put(out, quint32(faces.size()));
    // In the order of their names, so that every build writes the same bytes.
    QStringList names = faces.keys();
    names.sort();
    for (const QString& path : std::as_const(names)) {
        const QByteArray name = path.toUtf8();
        Put(out, quint32(name.size()));
        out.append(name);
        out.append(QByteArray(Padded(name.size()) - name.size(), '\0'));
        // Each image must have the painter's size, because the header states one size for all and
        // Read steps by it.
        const QImage image = faces.value(path).convertToFormat(QImage::Format_RGBA8888);
        for (int y = 0; y < image.height(); ++y)
            out.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
    }
    return out;
}

QHash<QString, QImage> FaceArchive::Read(const uchar* bytes, qint64 size) {
    // The size check covers the whole 24-byte header, so the four reads below cannot fail and
    // their results are not tested.
    if (!bytes || size < qint64(sizeof kMagic) + kHeaderWords * 4 ||
        std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
        return {};
    qint64 at = sizeof kMagic;
    quint32 version = 0, width = 0, height = 0, count = 0;
    Take(bytes, size, at, version);
    Take(bytes, size, at, width);
    Take(bytes, size, at, height);
    Take(bytes, size, at, count);
    if (version != kVersion || width != quint32(CardTexturePainter::Width) ||
        height != quint32(CardTexturePainter::Height))
        return {};
    const qint64 pixels = qint64(width) * height * 4;
    QHash<QString, QImage> faces;
    for (quint32 i = 0; i < count; ++i) {
        quint32 length = 0;
        // The length is widened to 64 bits before the sum, so a huge one cannot wrap past the
        // check. One face cut short rejects the whole archive.
        if (!Take(bytes, size, at, length) || at + Padded(length) + pixels > size)
            return {};
        const QString name =
            QString::fromUtf8(reinterpret_cast<const char*>(bytes + at), qsizetype(length));
        at += Padded(length);
        // The image points into bytes, which must outlive it and its shared copies.
        faces.insert(name, QImage(bytes + at, int(width), int(height), int(width) * 4,
                                  QImage::Format_RGBA8888));
        at += pixels;
    }
    return faces;
}

QHash<QString, QImage> FaceArchive::Shipped() {
    const QResource resource(QString::fromLatin1(kResource));
    // A compressed resource would hand out packed bytes, which cannot be used in place.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return Read(resource.data(), resource.size());
}

void FaceArchive::ReleaseShippedPages() {
    const QResource resource(QString::fromLatin1(kResource));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return;
    // Given back, a page of a loaded binary is read from its file again when it is next
    // read; memory that no file backs would read as zeros instead.
    Dl_info binary{};
    if (dladdr(resource.data(), &binary) == 0)
        return;
    // Only the pages wholly inside the archive: the ones it shares hold other data.
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    // The start rounds up and the end down. With 4096-byte pages, data at 0x1100 of size 0x3000
    // gives 0x2000 to 0x4000; an archive without a whole page inside gives nothing to release.
    const auto begin = (quintptr(resource.data()) + page - 1) & ~(page - 1);
    const auto end = (quintptr(resource.data()) + quintptr(resource.size())) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}
