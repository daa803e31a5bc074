#pragma once

#include "platform/ui_ref.h"

#include <QList>

class Card;

// What the play table's actions work on: the target card, the cards the card list hands
// over, single-pick mode, and the covers and panels a pick raises and lowers. It lives
// with the cards so that a card, a zone or a dialog reads and ends a pick without knowing
// the controls; the controls (UI) are this state with the buttons wired to it.
class TableSelection {
public:
    // Shows or hides the cover over the move buttons and the one over the other buttons.
    void SetCover(bool move, bool other);

    // The card last touched or picked; it does not own the card. A card that is
    // destroyed while it is the target empties this, so it never dangles.
    Card* targetCard = nullptr;
    // Filled by the card list just before a selection callback and emptied after it.
    QList<Card*> targetCardList;
    // A move out of a pile or a shield takes the one card alone.
    static inline bool selectSingle = false;
    static inline platform::UiRef otherCover;
    static inline platform::UiRef moveCover;
    // Every card's name label hangs under it.
    static inline platform::UiRef cardName;
    static inline platform::UiRef special;
};
