#pragma once

#include "cards/zone.h"

#include <QString>

// One numbered shield: a pile of its own in the shield zone. An unflipped card in it lies
// face down; an emptied shield leaves the row.
class Shield : public Zone {
public:
    Shield();

    void AddCard(Card* card) override;
    void OverlayTop(Card* card);
    void OverlayBottom(Card* card);
    void RemoveCard(Card* card) override;
    // The whole shield, or the card alone when it is picked singly from a shield of more.
    void Move(Card* card, Zone* destination) override;
    void DisplayCard() override;
    // Turns the card over.
    void DoubleClick(Card* card) override;

    // The shield's number as decimal text.
    QString name;
    // The number given to the latest shield; every opening deal starts it again at 0.
    static inline qint32 count = 0;
};
