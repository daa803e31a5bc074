/*
 * Checks that KeptGameCodec::EncodeStep gives exactly the bytes that QDataStream would, on 300
 * random steps. Streamed is the reference, built from the stream's own operators, and Bytes makes
 * the parts that go into a step. The generator has a fixed seed, so a round that fails does so
 * again on the next run.
 */
#include "journal/card_registry.h"
#include "journal/journal_step.h"
#include "journal/kept_game_codec.h"

#include <QDataStream>
#include <QIODevice>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The step as the stream writes it, field by field: what the kept files hold.
QByteArray Streamed(const JournalStep& step, const QList<CardRegistry::Definition>& definitions) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The version fixes how Qt's types are laid out, whichever Qt the test is built with.
    out.setVersion(QDataStream::Qt_6_4);
    const qsizetype from = step.definedBefore;
    // Keeps the length from going below zero: definedBefore 50 and cardsAfter 20 give 50 to 50, no
    // definitions. mid also stops at the end of the list, so 40 to 70 out of 55 gives 15, and the
    // count written is that 15.
    const qsizetype to = std::max(from, step.cardsAfter);
    const QList<CardRegistry::Definition> defined = definitions.mid(from, to - from);
    out << qint8('T') << step.text << qint64(from) << quint32(defined.size());
    for (const CardRegistry::Definition& definition : defined)
        out << definition.names << definition.colors;
    out << qint64(step.cardsAfter) << qint32(step.cards.size());
    for (const JournalStep::CardChange& change : step.cards)
        out << change.id << change.after;
    // The flag is written either way, the part only when it is set; a part that is filled while
    // its flag is false must leave no trace in the bytes.
    out << step.tableChanged;
    if (step.tableChanged)
        out << step.tableAfter;
    out << step.viewChanged;
    if (step.viewChanged)
        out << step.viewAfter;
    return bytes;
}

// Null and empty are separate cases because the stream tells them apart: a null array is written
// as length 0xffffffff, an empty one as length 0.
QByteArray Bytes(QRandomGenerator& random) {
    switch (random.bounded(4)) {
    case 0:
        return QByteArray();
    case 1:
        return QByteArray("");
    default: {
        QByteArray bytes(random.bounded(90), Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(random.bounded(256));
        return bytes;
    }
    }
}

// Steps of every kind (null and empty texts and parts, cards defined in the step or beyond
// the list of definitions, many changes) are written byte for byte as the stream writes them.
TEST(KeptStepCodecTest, EncodedAsTheStreamWritesIt) {
    QRandomGenerator random(3);
    for (int round = 0; round < 300; ++round) {
        QList<CardRegistry::Definition> definitions;
        for (int i = random.bounded(60); i > 0; --i) {
            CardRegistry::Definition definition;
            for (int face = 1 + random.bounded(3); face > 0; --face) {
                definition.names << (random.bounded(5) == 0 ? QString()
                                                            : QStringLiteral("カード %1").arg(i));
                definition.colors << qint32(random.generate());
            }
            definitions << definition;
        }
        JournalStep step;
        step.text = random.bounded(6) == 0 ? QString() : QStringLiteral("move %1").arg(round);
        // With at most 59 definitions, these ranges also give a start past the end of the list and
        // a cardsAfter below definedBefore.
        step.definedBefore = random.bounded(70);
        step.cardsAfter = random.bounded(80);
        // The first five rounds may have up to 399 changes, the later ones at most nine. Braces
        // evaluate their values from left to right, so the random sequence is the same with any
        // compiler.
        for (int i = random.bounded(round < 5 ? 400 : 10); i > 0; --i)
            step.cards << JournalStep::CardChange{qint32(random.bounded(80)), Bytes(random),
                                                  Bytes(random)};
        step.tableChanged = random.bounded(2);
        step.tableAfter = Bytes(random);
        step.viewChanged = random.bounded(2);
        step.viewAfter = Bytes(random);
        ASSERT_EQ(KeptGameCodec::EncodeStep(step, definitions), Streamed(step, definitions))
            << "round " << round;
    }
}

} // namespace
