#pragma once

#include "journal/journal_step.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The game's log: its steps in words, each after its turn ("3ターン目: Card A をマナへ").
// A game starts in turn 1; each turn's draw begins the next; a new deal begins turn 1 again.
class GameLog {
public:
    GameLog() = delete;

    // The entries of the first count steps, the ones the table has been through.
    static QStringList Entries(const QList<JournalStep>& steps, qsizetype count);
    // The saved file's text: the deck, the seed and the entries, a line each.
    static QString Text(const QString& deckName, std::optional<quint32> seed,
                        const QStringList& entries);
    // The deck's name as it can stand in a file name: no folder, no character a file
    // system refuses, never empty.
    static QString DeckName(const QString& deckFile);
    // "yyyyMMdd-HHmmss_DECK.txt".
    static QString FileName(const QDateTime& when, const QString& deckName);
};
