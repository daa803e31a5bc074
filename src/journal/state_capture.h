#pragma once

#include "journal/table_state.h"
#include "platform/ui_ref.h"

#include <QByteArray>
#include <vector>

class Card;
class CardRegistry;

// Reads the running play table into a TableState. Cards seen for the first time get their
// numbers; a number whose card is no longer anywhere on the table lets go of it.
class StateCapture {
public:
    // A card that lies where the last capture found it, with the flags it had then, not of
    // many faces, whose node and label have not changed since (Card::changedAt), keeps the
    // record that capture made: the bytes are those of a whole reading.
    TableState Capture(CardRegistry& registry);
    // Every card read anew; what was kept for the next Capture stays as it is.
    TableState CaptureWhole(CardRegistry& registry);

    // One list of cards as the last capture walked it: a zone's, a pile's or a layout's.
    struct List {
        quint32 key = 0;
        std::vector<Card*> cards;
        std::vector<qint32> ids;
        // Each card's tapped and flipped flags as read then, beside its number: a record
        // kept is one whose card still has them, told without reading the record.
        std::vector<quint8> flags;
    };
    // What the last capture read.
    struct Kept {
        std::vector<List> lists;
        QByteArray cards;
        // Card::changes() when it was read.
        quint64 changes = 0;
        const List* Find(quint32 key) const;
    };

private:
    TableState Take(CardRegistry& registry, const Kept* before, Kept* keep);

    // The card list's Select button, found once and again only once it is gone.
    platform::UiRef select_;
    Kept kept_;
    // The lists of the capture before kept_'s: a capture writes into their room instead of
    // allocating a dozen lists at every step.
    std::vector<List> spare_;
    bool known_ = false;
};
