#pragma once

#include "platform/component.h"

class Card;

// The touch handler on a card's face: a touch selects the card, and a second touch on the
// same face within DoubleTapWindow asks the card's zone for its double-touch action.
class CardController : public platform::Behaviour {
public:
    void Update(float dt) override;
    void OnTouch() override;
    // Makes the card the target card and moves the selection frame to it.
    void SingleClick();

    static constexpr float DoubleTapWindow = 0.3f;

    Card* card = nullptr;

private:
    bool isDoubleTapStart = false;
    // Seconds since the last touch on this face.
    float doubleTapTime = 0;
};
