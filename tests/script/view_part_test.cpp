/*
 * Checks that ViewPart::Encode gives the bytes of a plain QDataStream writer, and that Decode
 * takes them back without loss. Streamed is the reference for the field order, Text supplies
 * awkward strings, and the test runs 200 random views through both encoders and then through a
 * decode and a second encode.
 */
#include "journal/table_state.h"

#include <QDataStream>
#include <QIODevice>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The view as the stream writes it, field by field: what the kept files hold.
QByteArray Streamed(const ViewPart& view) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Version and float precision are pinned so that the reference bytes don't follow the defaults
    // of the Qt in use.
    out.setVersion(QDataStream::Qt_6_4);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    // Each list is preceded by its 32-bit count, which is the sole mark of where it ends and the
    // next field begins.
    out << view.target << view.selectSingle << quint32(view.selected.size());
    for (const qint32 id : view.selected)
        out << id;
    out << view.listOpen << view.listMulti << quint32(view.rows.size());
    for (const ViewPart::Row& row : view.rows)
        out << row.card << row.label << row.texture << row.on;
    out << quint32(view.combineOptions.size());
    for (const QString& option : view.combineOptions)
        out << option;
    out << view.combineValue << quint32(view.overlayOptions.size());
    for (const QString& option : view.overlayOptions)
        out << option;
    out << view.overlayValue;
    return bytes;
}

QString Text(QRandomGenerator& random) {
    // Case 3 repeats a single code unit from d800 to dfff up to 39 times, or zero times for an
    // empty text.
    switch (random.bounded(5)) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("");
    case 2:
        return QStringLiteral("カード %1 ★").arg(random.bounded(1000));
    case 3:
        return QString(random.bounded(40), QChar(char16_t(0xd800 + random.bounded(0x800))));
    default:
        return QStringLiteral("Texture/card%1").arg(random.bounded(32));
    }
}

// Views of every kind of field (null and empty texts, CJK, lone surrogates, negative
// numbers, long lists) are written byte for byte as the stream writes them, and read back.
TEST(ViewPartTest, EncodedAsTheStreamWritesIt) {
    QRandomGenerator random(7);
    for (int round = 0; round < 200; ++round) {
        ViewPart view;
        // Runs from -1000 to 999, so the sign is exercised too.
        view.target = qint32(random.bounded(2000)) - 1000;
        view.selectSingle = random.bounded(2);
        for (int i = random.bounded(5); i > 0; --i)
            view.selected << qint32(random.generate());
        view.listOpen = random.bounded(2);
        view.listMulti = random.bounded(2);
        // Up to 1199 rows in the first five rounds and up to 29 after that. A row's card starts at
        // -1, and the braces fix the order of the draws: card, label, texture, on.
        for (int i = random.bounded(round < 5 ? 1200 : 30); i > 0; --i)
            view.rows << ViewPart::Row{qint32(random.bounded(1100)) - 1, Text(random), Text(random),
                                       random.bounded(2) == 1};
        for (int i = random.bounded(4); i > 0; --i)
            view.combineOptions << Text(random);
        view.combineValue = qint32(random.generate());
        for (int i = random.bounded(4); i > 0; --i)
            view.overlayOptions << Text(random);
        view.overlayValue = -qint32(random.bounded(5));

        const QByteArray bytes = view.Encode();
        ASSERT_EQ(bytes, Streamed(view)) << "round " << round;
        ViewPart read;
        ASSERT_TRUE(read.Decode(bytes)) << "round " << round;
        // Encoding again compares more strictly than the fields would: a null text read back as an
        // empty one equals it as a QString but changes the bytes.
        EXPECT_EQ(read.Encode(), bytes) << "round " << round;
    }
}

} // namespace
