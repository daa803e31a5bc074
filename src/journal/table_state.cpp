#include "journal/table_state.h"

#include "journal/card_record.h"
#include "journal/chunk_writer.h"
#include "journal/stream_list.h"

#include <QDataStream>

namespace {

// Whole and nothing after it.
bool ReadAll(QDataStream& in) {
    return in.status() == QDataStream::Ok && in.atEnd();
}

// A generator is taken back to a state by drawing forward from its seed, so a damaged file
// claiming billions of draws would hang a resume. A game draws two values a card at each
// shuffle: this is hundreds of shuffles of the largest deck, and takes a few milliseconds.
constexpr quint64 MaxDraws = quint64(1) << 24;

} // namespace

// Beside the types, where the streaming of their lists looks for them. They are written as
// the stream writes them, without a stream: every step encodes the table.
static ChunkWriter& operator<<(ChunkWriter& out, const TablePart::Pile& pile) {
    return out << pile.position << pile.rotation << pile.tapped << pile.name;
}

static ChunkWriter& operator<<(ChunkWriter& out, const TablePart::Unit& unit) {
    return out << unit.width << unit.height << unit.position << unit.rotation << unit.tapped
               << unit.members;
}

static ChunkWriter& operator<<(ChunkWriter& out, const TablePart::Layout& layout) {
    return out << layout.present << layout.position << layout.rotation << layout.main;
}

static QDataStream& operator>>(QDataStream& in, TablePart::Pile& pile) {
    return in >> pile.position >> pile.rotation >> pile.tapped >> pile.name;
}

static QDataStream& operator>>(QDataStream& in, TablePart::Unit& unit) {
    in >> unit.width >> unit.height >> unit.position >> unit.rotation >> unit.tapped;
    return TakeList(in, unit.members);
}

static QDataStream& operator>>(QDataStream& in, TablePart::Layout& layout) {
    in >> layout.present >> layout.position >> layout.rotation;
    return TakeList(in, layout.main);
}

static QDataStream& operator>>(QDataStream& in, ViewPart::Row& row) {
    return in >> row.card >> row.label >> row.texture >> row.on;
}

qsizetype TableState::cardCount() const {
    return cards.size() / CardRecord::Size;
}

QByteArray TablePart::Encode() const {
    qsizetype size = 128 + 64 * (units.size() + pulse.main.size() + star.main.size());
    for (const QList<Pile>* piles : {&shields, &creatures})
        for (const Pile& pile : *piles)
            size += 37 + 2 * pile.name.size();
    QByteArray bytes;
    bytes.reserve(size);
    ChunkWriter out(bytes);
    out << shieldCount << random.seed << random.draws << pulse << star << shields << creatures
        << units;
    return bytes;
}

bool TablePart::Decode(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    in >> shieldCount >> random.seed >> random.draws >> pulse >> star;
    TakeList(in, shields);
    TakeList(in, creatures);
    TakeList(in, units);
    return ReadAll(in) && random.draws <= MaxDraws;
}

// The stream's layout, written without a stream: a list of 1,000 cards is 1,000 rows.
QByteArray ViewPart::Encode() const {
    qsizetype size = 64 + 4 * selected.size();
    for (const Row& row : rows)
        size += 13 + 2 * (row.label.size() + row.texture.size());
    for (const QStringList* options : {&combineOptions, &overlayOptions})
        for (const QString& option : *options)
            size += 4 + 2 * option.size();
    QByteArray bytes;
    bytes.reserve(size);
    ChunkWriter out(bytes);
    out << target << selectSingle << selected << listOpen << listMulti << quint32(rows.size());
    for (const Row& row : rows)
        out << row.card << row.label << row.texture << row.on;
    out << combineOptions << combineValue << overlayOptions << overlayValue;
    return bytes;
}

bool ViewPart::Decode(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    in >> target >> selectSingle;
    TakeList(in, selected);
    in >> listOpen >> listMulti;
    TakeList(in, rows);
    TakeList(in, combineOptions);
    in >> combineValue;
    TakeList(in, overlayOptions);
    in >> overlayValue;
    return ReadAll(in);
}
