/*
 * Checks TablePart::Encode against a second writer of the same format, built here on QDataStream.
 * The Put overloads and Streamed write the fields in a fixed order with a count before each list,
 * the generators fill tables from one seeded source, and the test compares the two byte arrays
 * over 300 rounds. The order of the writes is the format, so a field added or moved in the encoder
 * has to be added or moved here too.
 */
#include "journal/table_state.h"

#include <QDataStream>
#include <QIODevice>
#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The count goes first as 32 bits, then the items, big-endian by the stream's default: the list 5,
// -1 becomes 00000002 00000005 ffffffff, and an empty list is just four zero bytes.
void Put(QDataStream& out, const QList<qint32>& list) {
    out << quint32(list.size());
    for (const qint32 item : list)
        out << item;
}

void Put(QDataStream& out, const QList<TablePart::Pile>& piles) {
    out << quint32(piles.size());
    for (const TablePart::Pile& pile : piles)
        out << pile.position << pile.rotation << pile.tapped << pile.name;
}

// Position, rotation and list are written whatever present holds, so an absent layout takes its
// full space too.
void Put(QDataStream& out, const TablePart::Layout& layout) {
    out << layout.present << layout.position << layout.rotation;
    Put(out, layout.main);
}

// The table as the stream writes it, field by field: what the kept files hold.
QByteArray Streamed(const TablePart& part) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // A fixed version keeps the bytes the same when Qt's default stream format moves on. Single
    // precision is needed as well: by default the stream widens a float to eight bytes.
    out.setVersion(QDataStream::Qt_6_4);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << part.shieldCount << part.random.seed << part.random.draws;
    Put(out, part.pulse);
    Put(out, part.star);
    Put(out, part.shields);
    Put(out, part.creatures);
    out << quint32(part.units.size());
    for (const TablePart::Unit& unit : part.units) {
        out << unit.width << unit.height << unit.position << unit.rotation << unit.tapped;
        Put(out, unit.members);
    }
    return bytes;
}

// Ordinary coordinates, and the odd floats a stream copies bit for bit.
float Number(QRandomGenerator& random) {
    // Half of the draws, 4 to 7, give an ordinary value from -1000 up to 1000. The others can't be
    // checked by comparing values, as NaN differs from itself and -0.0 equals 0.0, so the test
    // compares bytes.
    switch (random.bounded(8)) {
    case 0:
        return -0.0f;
    case 1:
        return std::numeric_limits<float>::quiet_NaN();
    case 2:
        return -std::numeric_limits<float>::infinity();
    case 3:
        return std::numeric_limits<float>::denorm_min();
    default:
        return float(random.bounded(2000.0) - 1000.0);
    }
}

QVector3D Point(QRandomGenerator& random) {
    // C++ leaves the order of these argument calls open, so one seed may give other coordinates
    // under another compiler. The test holds either way, because both encodings start from the
    // same table.
    return QVector3D(Number(random), Number(random), Number(random));
}

QQuaternion Turn(QRandomGenerator& random) {
    return QQuaternion(Number(random), Number(random), Number(random), Number(random));
}

QString Name(QRandomGenerator& random) {
    // Null and empty compare equal as QStrings but stream differently, as length ffffffff and
    // length 0. The third case repeats one surrogate up to 19 times, which never forms a valid
    // pair, so a detour through UTF-8 would lose it.
    switch (random.bounded(4)) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("");
    case 2:
        return QString(random.bounded(20), QChar(char16_t(0xd800 + random.bounded(0x800))));
    default:
        return QStringLiteral("シールド %1").arg(random.bounded(100));
    }
}

QList<qint32> Numbers(QRandomGenerator& random, int most) {
    // The count is drawn once, and most itself is excluded: 4 gives zero to three numbers.
    QList<qint32> numbers;
    for (int i = random.bounded(most); i > 0; --i)
        numbers << qint32(random.generate());
    return numbers;
}

QList<TablePart::Pile> Piles(QRandomGenerator& random, int most) {
    QList<TablePart::Pile> piles;
    for (int i = random.bounded(most); i > 0; --i)
        piles << TablePart::Pile{Point(random), Turn(random), random.bounded(2) == 1, Name(random)};
    return piles;
}

TablePart::Layout Layout(QRandomGenerator& random) {
    TablePart::Layout layout;
    layout.present = random.bounded(2);
    layout.position = Point(random);
    layout.rotation = Turn(random);
    layout.main = Numbers(random, 4);
    return layout;
}

// Tables of every kind of field (NaN, negative zero and infinite coordinates, null, empty and
// broken texts, the largest counters, empty and long lists) are written byte for byte as the
// stream writes them, and read back.
TEST(TablePartTest, EncodedAsTheStreamWritesIt) {
    QRandomGenerator random(11);
    for (int round = 0; round < 300; ++round) {
        TablePart part;
        // Rounds 0 and 1 pin the extremes that random draws would hardly hit: the lowest shield
        // count and the highest draw count.
        part.shieldCount =
            round == 0 ? std::numeric_limits<qint32>::min() : qint32(random.generate());
        part.random.seed = random.generate();
        part.random.draws = round == 1 ? std::numeric_limits<quint64>::max() : random.generate64();
        part.pulse = Layout(random);
        part.star = Layout(random);
        // The first five rounds allow long lists, up to 59 shields, 199 creatures and 39 units;
        // later ones stay short to keep the test quick.
        part.shields = Piles(random, round < 5 ? 60 : 8);
        part.creatures = Piles(random, round < 5 ? 200 : 12);
        for (int i = random.bounded(round < 5 ? 40 : 4); i > 0; --i) {
            TablePart::Unit unit;
            unit.width = Number(random);
            unit.height = Number(random);
            unit.position = Point(random);
            unit.rotation = Turn(random);
            unit.tapped = random.bounded(2);
            unit.members = Numbers(random, 5);
            part.units << unit;
        }

        const QByteArray bytes = part.Encode();
        ASSERT_EQ(bytes, Streamed(part)) << "round " << round;
        TablePart read;
        // Only a bounded count of draws reads back; the bytes are what matter here.
        if (part.random.draws <= (quint64(1) << 24)) {
            ASSERT_TRUE(read.Decode(bytes)) << "round " << round;
        }
    }
}

} // namespace
