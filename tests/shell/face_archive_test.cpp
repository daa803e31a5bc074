#include "platform/resources.h"
#include "shell/card_texture_painter.h"
#include "shell/face_archive.h"
#include "shell/texture_cache.h"

#include <gtest/gtest.h>

namespace {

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
