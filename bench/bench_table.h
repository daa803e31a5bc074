#pragma once

#include "platform/engine.h"
#include "platform/headless_services.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A headless program as the app runs it: the real screens, a private data folder and a
// fixed seed, with one deck file to play.
class BenchTable {
public:
    BenchTable();
    ~BenchTable();

    platform::Engine& engine() { return *engine_; }
    QString dataFolder() const { return data_.path(); }
    // Writes the deck file (two header lines, then the lines) and makes it the one to play.
    QString WriteDeck(const QStringList& lines, const QString& name = QStringLiteral("bench"));
    // Card lines making count cards, one card per line, of varied colours and names.
    static QStringList CardLines(int count);
    // The play table dealt from the deck file with shields and hand cards, as "OK" does.
    void OpenTable(int shields, int hand);
    void Frames(int count);

private:
    QTemporaryDir data_;
    std::unique_ptr<platform::HeadlessServices> services_;
    std::unique_ptr<platform::Engine> engine_;
};
