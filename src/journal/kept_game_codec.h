#pragma once

#include "journal/card_registry.h"
#include "journal/journal_step.h"
#include "journal/table_state.h"

#include <QByteArray>
#include <QList>
#include <optional>

// The kept game's chunks: the setup (the menu's numbers, the cards and the state after the
// deal), one chunk per step with the after side of its change, and last the position.
class KeptGameCodec {
public:
    struct Setup {
        qint32 handNum = 0;
        qint32 shieldNum = 0;
        bool star = false;
        bool pulse = false;
        QString deckFile;
        QList<CardRegistry::Definition> definitions;
        TableState start;
        // The seed of the game's first opening, for the table to deal it again from the
        // deck file's cards, the first fileCards numbers, in the file's order.
        std::optional<quint32> seed;
        qint32 fileCards = 0;
    };

    static QByteArray EncodeSetup(const Setup& setup);
    // The step's chunk; definitions are the registry's, of which the step carries those from
    // definedBefore up to its card count.
    static QByteArray EncodeStep(const JournalStep& step,
                                 const QList<CardRegistry::Definition>& definitions);
    static QByteArray EncodePosition(qsizetype position);

    static std::optional<Setup> DecodeSetup(const QByteArray& chunk);
    // The step's after side and the definitions it adds; nullopt for a chunk that is no step
    // or that does not follow from the definitions known so far.
    static std::optional<JournalStep> DecodeStep(const QByteArray& chunk, qsizetype defined,
                                                 QList<CardRegistry::Definition>* added);
    static std::optional<qsizetype> DecodePosition(const QByteArray& chunk);
};
