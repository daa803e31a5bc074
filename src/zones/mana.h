#pragma once

#include "cards/zone.h"

// Cards face up in rows of ExecParameters::manaLimit; a card of two or more colours comes
// in tapped.
class Mana : public Zone {
public:
    explicit Mana(platform::Node* node);

    void AddCard(Card* card) override;
    void RemoveCard(Card* card) override;
    void Move(Card* card, Zone* destination) override;
    void DisplayCard() override;
    // Taps or untaps the one card, leaving the rows as they are.
    void DoubleClick(Card* card) override;
    void AllUntap();

    // Only the five colour bits count.
    static bool IsMulticoloured(qint32 color);
};
