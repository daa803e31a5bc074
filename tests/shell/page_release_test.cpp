/*
 * Checks through Linux's /proc that releasing the font files' pages lowers resident memory and
 * leaves drawing unchanged pixel for pixel. The order counts: the first drawing brings the pages
 * in, and the second comes after the last measurement because it reads them back.
 */
#include "shell/page_release.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Resident kilobytes of the mappings of font files, from smaps.
qint64 FontFilesResidentKiB() {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    // The -1 fails the caller's check for a positive size.
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    qint64 total = 0;
    bool font = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // A mapping's header, such as "7f00-7f10 r--p 0000 08:01 42 /x.ttc", has a dash in its
        // first field and a colon in its fourth. It sets the flag for the Rss line that follows.
        if (fields.size() >= 5 && fields[0].contains('-') && fields[3].contains(':'))
            font = fields.last().endsWith(".ttc") || fields.last().endsWith(".otf") ||
                   fields.last().endsWith(".ttf");
        else if (font && line.startsWith("Rss:"))
            total += fields.value(1).toLongLong();
    }
    return total;
}

QImage Drawn(const QString& text) {
    QImage image(640, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(28);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// The font files' pages leave memory, and text drawn after reads them again as before.
TEST(PageReleaseTest, FontFilePagesLeaveMemoryAndReadTheSameAgain) {
    const QString text = QStringLiteral("山札の上へ 墓地一覧 シールドに重ねる 超次元");
    const QImage before = Drawn(text);
    const qint64 read = FontFilesResidentKiB();
    ASSERT_GT(read, 0) << "no font file is mapped";
    PageRelease::FontFiles();
    EXPECT_LT(FontFilesResidentKiB(), read / 2);
    EXPECT_EQ(Drawn(text), before);
}

} // namespace
