#pragma once

#include "core/zone.h"

// The face-up rows of the multi-face cards, which only leave it for the battle zone.
class Hyperdimension : public Zone {
public:
    explicit Hyperdimension(platform::Node* node);

    // Appended, untapped and unflipped.
    void AddCard(Card* card) override;
    void RemoveCard(Card* card) override;
    // Only a move into the battle zone does anything.
    void Move(Card* card, Zone* destination) override;
    void DisplayCard() override;
    void DoubleClick(Card* card) override;
};
