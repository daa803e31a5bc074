#pragma once

#include <QList>

class Card;

// The play table's controls and the selection state every action works on.
class UI {
public:
    void UiSetting();
    // Shows or hides the cover over the move buttons and the one over the other buttons.
    void SetCover(bool move, bool other);

    // The card last touched or picked; it does not own the card. A card that is
    // destroyed while it is the target empties this, so it never dangles.
    Card* targetCard = nullptr;
    // Filled by the card list just before a selection callback and emptied after it.
    QList<Card*> targetCardList;
    // A move out of a pile or a shield takes the one card alone.
    static inline bool selectSingle = false;
};
