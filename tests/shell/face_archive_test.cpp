#include "platform/resources.h"
#include "shell/card_image_provider.h"
#include "shell/card_texture_painter.h"
#include "shell/face_archive.h"
#include "shell/texture_cache.h"

#include <QFile>
#include <QQuickTextureFactory>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Resident kilobytes of the mapping of this process that holds the address, from smaps.
qint64 ResidentKiBAround(const void* address) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    const auto at = quintptr(address);
    bool inside = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && fields[3].contains(':')) {
            const QList<QByteArray> range = fields[0].split('-');
            inside =
                range[0].toULongLong(nullptr, 16) <= at && at < range[1].toULongLong(nullptr, 16);
        } else if (inside && line.startsWith("Rss:")) {
            return fields.value(1).toLongLong();
        }
    }
    return -1;
}

// The faces the build painted are the ones the painter paints now, every one of them, and
// the cache hands them out without painting.
TEST(FaceArchiveTest, ShippedFacesAreThePaintersFaces) {
    const QHash<QString, QImage> shipped = FaceArchive::Shipped();
    const QStringList paths = platform::Resources::TexturePaths();
    ASSERT_EQ(shipped.size(), paths.size());
    const TextureCache cache;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QImage painted =
            CardTexturePainter::Paint(path).convertToFormat(QImage::Format_RGBA8888);
        EXPECT_EQ(shipped.value(path), painted);
        const QImage served = cache.Image(path);
        EXPECT_EQ(served, painted);
        EXPECT_EQ(served.constBits(), shipped.value(path).constBits()) << "copied, not shared";
    }
    EXPECT_TRUE(cache.Image(QStringLiteral("Texture/nope")).isNull());
}

// The 2D textures, which the 3D materials share, are made opaque (an alpha channel would
// put the cards among the 3D view's transparent objects): every face must be.
TEST(FaceArchiveTest, EveryFaceIsOpaque) {
    for (const QString& path : platform::Resources::TexturePaths()) {
        SCOPED_TRACE(path.toStdString());
        const QImage face =
            CardTexturePainter::Paint(path).convertToFormat(QImage::Format_RGBA8888);
        qsizetype seeThrough = 0;
        for (int y = 0; y < face.height(); ++y) {
            const uchar* row = face.constScanLine(y);
            for (int x = 0; x < face.width(); ++x)
                seeThrough += row[x * 4 + 3] != 255;
        }
        EXPECT_EQ(seeThrough, 0);
    }
}

// Given back once uploaded, the archive's pages leave memory, and every face reads as
// before when it is read again.
TEST(FaceArchiveTest, ReleasedPagesLeaveMemoryAndReadTheSameAgain) {
    const QHash<QString, QImage> shipped = FaceArchive::Shipped();
    ASSERT_FALSE(shipped.isEmpty());
    QHash<QString, QImage> copies;
    for (auto it = shipped.begin(); it != shipped.end(); ++it)
        copies.insert(it.key(), it.value().copy());
    const void* somewhere = shipped.begin().value().constBits();
    const qint64 faceKiB = shipped.begin().value().sizeInBytes() / 1024;
    const qint64 before = ResidentKiBAround(somewhere);
    ASSERT_GE(before, qint64(shipped.size()) * faceKiB) << "the faces were all just read";

    const TextureCache cache;
    cache.ReleaseUploaded();
    const qint64 after = ResidentKiBAround(somewhere);
    EXPECT_LT(after, before - qint64(shipped.size() - 1) * faceKiB);
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(cache.Image(it.key()), it.value());
    }
}

// The 2D images take the cached face as it is, with no copy beside the texture made from
// it; a path that is no card texture gives no image.
TEST(FaceArchiveTest, ImageProviderServesTheFaceWithoutCopyingIt) {
    const TextureCache cache;
    CardImageProvider provider(cache);
    const QString path = platform::Resources::TexturePaths().first();
    QSize size;
    const std::unique_ptr<QQuickTextureFactory> factory(
        provider.requestTexture(path, &size, QSize()));
    ASSERT_TRUE(factory);
    EXPECT_EQ(size, QSize(CardTexturePainter::Width, CardTexturePainter::Height));
    EXPECT_EQ(factory->textureSize(), size);
    EXPECT_EQ(factory->image(), cache.Image(path));
    EXPECT_EQ(factory->image().constBits(), cache.Image(path).constBits()) << "copied";

    const std::unique_ptr<QQuickTextureFactory> small(
        provider.requestTexture(path, &size, QSize(64, 64)));
    ASSERT_TRUE(small);
    EXPECT_EQ(size.height(), 64);
    EXPECT_FALSE(provider.requestTexture(QStringLiteral("Texture/nope"), &size, QSize()));
}

// Anything but a whole archive of this version and size is refused whole.
TEST(FaceArchiveTest, ReadRefusesWhatIsNotAWholeArchiveOfThisKind) {
    QImage face(CardTexturePainter::Width, CardTexturePainter::Height, QImage::Format_RGBA8888);
    face.fill(QColor(10, 20, 30));
    const QByteArray archive = FaceArchive::Write({{QStringLiteral("Texture/wu"), face}});
    const auto read = [](const QByteArray& bytes) {
        return FaceArchive::Read(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    };
    const QHash<QString, QImage> back = read(archive);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back.value(QStringLiteral("Texture/wu")), face);

    QByteArray otherVersion = archive, otherSize = archive, otherMagic = archive;
    otherVersion[8] = char(FaceArchive::kVersion + 1);
    otherSize[12] = char(otherSize[12] + 1);
    otherMagic[0] = 'X';
    for (const QByteArray& bad : {archive.left(archive.size() - 1), archive.left(20), QByteArray(),
                                  otherVersion, otherSize, otherMagic}) {
        EXPECT_TRUE(read(bad).isEmpty()) << bad.size();
    }
    EXPECT_TRUE(FaceArchive::Read(nullptr, 100).isEmpty());
}

} // namespace
