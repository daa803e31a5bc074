/*
 * Runs the engine headless over a temporary data folder, with frames stepped by hand. The deck
 * path and deal counts reach the play screen through static ExecParameters fields, so WriteDeck
 * comes before OpenTable when cards are wanted.
 */
#include "bench_table.h"

#include "deckfile/exec_parameters.h"
#include "table/table_behaviours.h"

#include <QDir>
#include <QFile>

BenchTable::BenchTable()
    : services_(std::make_unique<platform::HeadlessServices>(data_.path(), 1)),
      engine_(
          std::make_unique<platform::Engine>(*services_, QStringLiteral(SOLOTABLE_BENCH_ASSETS))) {
    RegisterTableBehaviours(engine_->behaviours());
    // QFile does not create missing folders, so WriteDeck needs this one first.
    QDir(data_.path()).mkpath(QStringLiteral("Deck"));
}

BenchTable::~BenchTable() {
    engine_.reset();
    // The path is static and outlives this table's temporary folder, so a later table must not
    // inherit it.
    ExecParameters::deckFile.clear();
}

QString BenchTable::WriteDeck(const QStringList& lines, const QString& name) {
    const QString path = data_.path() + QStringLiteral("/Deck/") + name + QStringLiteral(".txt");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write((QStringList{"False", "False"} + lines).join(u'\n').toUtf8() + '\n');
    ExecParameters::deckFile = path;
    return path;
}

QStringList BenchTable::CardLines(int count) {
    QStringList lines;
    // For i = 33 the line is "カード 33,1,1": names stay distinct while the second field wraps at 32.
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("カード %1,%2,1").arg(i).arg(i % 32);
    return lines;
}

void BenchTable::OpenTable(int shields, int hand) {
    ExecParameters::shieldNum = shields;
    ExecParameters::handNum = hand;
    engine_->LoadScreen(2);
    Frames(2);
}

void BenchTable::Frames(int count) {
    for (int i = 0; i < count; ++i)
        engine_->Frame(1.0f / 60);
}
