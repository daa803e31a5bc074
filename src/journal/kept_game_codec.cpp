/*
 * Turns a game's setup, its steps and its position into tagged byte chunks and back. An encoder
 * writes one tag byte and then the fields; the matching decoder checks the tag, reads the fields
 * in the same order and returns nullopt when a check fails or bytes are left over. A field added,
 * dropped or moved on one side therefore needs the same change on the other. A step carries just
 * the card definitions beyond those known before it, which ties its chunk to the ones ahead of it.
 */
#include "journal/kept_game_codec.h"

#include "journal/card_record.h"
#include "journal/chunk_writer.h"
#include "journal/stream_list.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr char SetupTag = 'S';
constexpr char StepTag = 'T';
constexpr char PositionTag = 'P';

// A game holds at most this many cards: the deck file's limit and every layout's own cards
// after thousands of resets.
constexpr qsizetype MaxCards = 60000;

// Names and colors run in parallel, one to three of each; empty lists and lists of unequal length
// are refused.
bool Sound(const CardRegistry::Definition& definition) {
    return definition.names.size() == definition.colors.size() &&
           (definition.names.size() == 1 || definition.names.size() == 2 ||
            definition.names.size() == 3);
}

bool Sound(const QList<CardRegistry::Definition>& definitions) {
    return std::all_of(definitions.cbegin(), definitions.cend(),
                       [](const CardRegistry::Definition& one) { return Sound(one); });
}

template <class Write> QByteArray Chunk(char tag, Write write) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << qint8(tag);
    write(out);
    return bytes;
}

// The stream after the tag, when the chunk carries it.
bool Opened(QDataStream& in, char tag) {
    // The same fixed version as in Chunk(), so that a newer Qt still reads the fields as they were
    // written.
    in.setVersion(QDataStream::Qt_6_4);
    qint8 read = 0;
    in >> read;
    return in.status() == QDataStream::Ok && read == tag;
}

// The status catches a chunk that is too short, atEnd() one with bytes left over.
bool Whole(const QDataStream& in) {
    return in.status() == QDataStream::Ok && in.atEnd();
}

} // namespace

// Beside the types, where the streaming of their lists looks for them.
static QDataStream& operator<<(QDataStream& out, const CardRegistry::Definition& definition) {
    PutList(out, definition.names);
    PutList(out, definition.colors);
    return out;
}

static QDataStream& operator>>(QDataStream& in, CardRegistry::Definition& definition) {
    TakeList(in, definition.names);
    return TakeList(in, definition.colors);
}

QByteArray KeptGameCodec::EncodeSetup(const Setup& setup) {
    return Chunk(SetupTag, [&setup](QDataStream& out) {
        out << setup.handNum << setup.shieldNum << setup.star << setup.pulse << setup.deckFile;
        PutList(out, setup.definitions);
        out << setup.start.cards << setup.start.table << setup.start.view;
        // A missing seed still writes a 0 behind its false flag, so that fileCards keeps its
        // place.
        out << setup.seed.has_value() << setup.seed.value_or(0) << setup.fileCards;
    });
}

// Written as the stream writes it, without a stream: every step of the game is encoded as it
// is made.
QByteArray KeptGameCodec::EncodeStep(const JournalStep& step,
                                     const QList<CardRegistry::Definition>& definitions) {
    const qsizetype from = step.definedBefore;
    // A step may end with fewer cards than are already defined, and then it defines none: from 40,
    // a cardsAfter of 43 carries definitions 40 to 42, and a cardsAfter of 38 an empty list.
    const qsizetype to = std::max(from, step.cardsAfter);
    // An estimate that spares regrowth: two bytes a character of text and, for each change, four
    // for the id and four for the length. Definitions are not counted, so the buffer may still
    // grow.
    qsizetype size = 64 + 2 * step.text.size() + step.tableAfter.size() + step.viewAfter.size();
    for (const JournalStep::CardChange& change : step.cards)
        size += 8 + change.after.size();
    QByteArray bytes;
    bytes.reserve(size);
    ChunkWriter out(bytes);
    const QList<CardRegistry::Definition> defined = definitions.mid(from, to - from);
    out << qint8(StepTag) << step.text << qint64(from) << quint32(defined.size());
    for (const CardRegistry::Definition& definition : defined)
        out << definition.names << definition.colors;
    out << qint64(step.cardsAfter) << qint32(step.cards.size());
    for (const JournalStep::CardChange& change : step.cards)
        out << change.id << change.after;
    // Each flag goes ahead of its part, so an unchanged part costs one byte and the decoder knows
    // whether to read it.
    out << step.tableChanged;
    if (step.tableChanged)
        out << step.tableAfter;
    out << step.viewChanged;
    if (step.viewChanged)
        out << step.viewAfter;
    return bytes;
}

QByteArray KeptGameCodec::EncodePosition(qsizetype position) {
    return Chunk(PositionTag, [position](QDataStream& out) { out << qint64(position); });
}

std::optional<KeptGameCodec::Setup> KeptGameCodec::DecodeSetup(const QByteArray& chunk) {
    QDataStream in(chunk);
    if (!Opened(in, SetupTag))
        return std::nullopt;
    Setup setup;
    in >> setup.handNum >> setup.shieldNum >> setup.star >> setup.pulse >> setup.deckFile;
    TakeList(in, setup.definitions);
    in >> setup.start.cards >> setup.start.table >> setup.start.view;
    // Files kept before games had seeds end here.
    if (in.status() == QDataStream::Ok && !in.atEnd()) {
        bool seeded = false;
        quint32 seed = 0;
        in >> seeded >> seed >> setup.fileCards;
        if (seeded)
            setup.seed = seed;
    }
    // The start state must hold exactly one record of fixed size for each definition, and the deck
    // file's cards cannot outnumber all the cards.
    if (!Whole(in) || !Sound(setup.definitions) || setup.definitions.size() > MaxCards ||
        setup.fileCards < 0 || setup.fileCards > setup.definitions.size() ||
        setup.start.cards.size() != setup.definitions.size() * CardRecord::Size)
        return std::nullopt;
    return setup;
}

std::optional<JournalStep> KeptGameCodec::DecodeStep(const QByteArray& chunk, qsizetype defined,
                                                     QList<CardRegistry::Definition>* added) {
    QDataStream in(chunk);
    if (!Opened(in, StepTag))
        return std::nullopt;
    JournalStep step;
    qint64 from = 0;
    qint64 cardsAfter = 0;
    qint32 changes = 0;
    in >> step.text >> from;
    TakeList(in, *added);
    in >> cardsAfter >> changes;
    // The same bound as in EncodeStep(). With 40 cards defined, a chunk must start from 40, and
    // one that ends with 43 cards must bring exactly 3 definitions; a chunk left out or out of
    // place mostly fails here.
    const qint64 to = std::max<qint64>(from, cardsAfter);
    if (in.status() != QDataStream::Ok || from != defined || added->size() != to - from ||
        !Sound(*added) || to > MaxCards || changes < 0 || changes > cardsAfter + defined)
        return std::nullopt;
    step.definedBefore = from;
    step.cardsAfter = cardsAfter;
    for (qint32 i = 0; i < changes && in.status() == QDataStream::Ok; ++i) {
        JournalStep::CardChange change;
        in >> change.id >> change.after;
        // A card known before the step may still change when the step ends with fewer: from 40 and
        // cardsAfter 38, ids up to 39 are accepted.
        if (change.id < 0 || change.id >= std::max<qint64>(cardsAfter, from) ||
            change.after.size() != CardRecord::Size)
            return std::nullopt;
        step.cards << change;
    }
    in >> step.tableChanged;
    if (step.tableChanged)
        in >> step.tableAfter;
    in >> step.viewChanged;
    if (step.viewChanged)
        in >> step.viewAfter;
    if (!Whole(in))
        return std::nullopt;
    // The chunk has no before side, so cardsBefore and the before fields are still at their
    // defaults here.
    return step;
}

std::optional<qsizetype> KeptGameCodec::DecodePosition(const QByteArray& chunk) {
    QDataStream in(chunk);
    if (!Opened(in, PositionTag))
        return std::nullopt;
    qint64 position = -1;
    in >> position;
    // The upper bound is left to KeptGameReader::Read(), which knows how many steps there are.
    if (!Whole(in) || position < 0)
        return std::nullopt;
    return position;
}
