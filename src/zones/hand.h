#pragma once

#include "cards/zone.h"

// The player's cards, upright in one row facing the viewer, every name shown.
class Hand : public Zone {
public:
    explicit Hand(platform::Node* node);

    void AddCard(Card* card) override;
    void RemoveCard(Card* card) override;
    void Move(Card* card, Zone* destination) override;
    void DisplayCard() override;
    void DoubleClick(Card* card) override;
};
