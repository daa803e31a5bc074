#pragma once

#include "cards/zone.h"

// The face-up rows of the multi-face cards, which only leave it for the battle zone.
class Hyperdimension : public Zone {
public:
    explicit Hyperdimension(platform::Node* node);

    // Appended, untapped and unflipped.
    void AddCard(Card* card) override;
    void RemoveCard(Card* card) override;
    // Only a move into the battle zone does anything; the card stays for any other.
    void Move(Card* card, Zone* destination) override;
    void DisplayCard() override;
    // Shows the card's next face; the card keeps its place.
    void DoubleClick(Card* card) override;

    // While one lives, layouts wait; the zone is laid out once when the last one goes, so
    // a deck file of many multi-face cards is not laid out once per card.
    class DeferredLayout {
    public:
        explicit DeferredLayout(Hyperdimension* zone);
        ~DeferredLayout();
        DeferredLayout(const DeferredLayout&) = delete;
        DeferredLayout& operator=(const DeferredLayout&) = delete;

    private:
        Hyperdimension* zone_;
    };

private:
    bool HoldsMultiFaceCards() const override { return true; }

    int deferred_ = 0;
    bool layoutPending_ = false;
};
