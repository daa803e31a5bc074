#pragma once

#include "cards/zone.h"

// A face-up pile; only the top card shows its name.
class Graveyard : public Zone {
public:
    explicit Graveyard(platform::Node* node);

    void AddCard(Card* card) override;
    void RemoveCard(Card* card) override;
    void Move(Card* card, Zone* destination) override;
    void DisplayCard() override;
    void DoubleClick(Card* card) override;
};
