#pragma once

#include "battle/battle.h"
#include "cards/zone.h"

#include <QString>

// One pile on the battle zone: the creature card and whatever lies on or under it. It taps
// as a whole by turning its node; a flipped card in it lies face down.
class Creature : public Zone {
public:
    Creature();

    void AddCard(Card* card) override;
    void OverlayTop(Card* card);
    void OverlayBottom(Card* card);
    // An emptied pile leaves the battle zone.
    void RemoveCard(Card* card) override;
    // The whole pile, or the card alone when it lies face down or is picked singly from a
    // pile of more.
    void Move(Card* card, Zone* destination) override;
    void DisplayCard() override;
    // Taps or untaps the pile; the card is not used and may be null.
    void DoubleClick(Card* card) override;

    // Of the highest card that is not flipped; of the bottom card when all are.
    QString Name() const;
    qint32 Color() const;
    // The top card lies face down.
    bool Seal() const;

    // The unit this pile belongs to; null for a pile on its own.
    Battle::CombinedCreature* combinedCreature = nullptr;
    bool isTapped = false;

private:
    bool HoldsMultiFaceCards() const override { return true; }
    const Card* NamingCard() const;
};
