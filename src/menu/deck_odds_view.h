#pragma once

#include "menu/deck_odds.h"
#include "menu/deck_row_odds.h"
#include "platform/component.h"
#include "platform/ui_ref.h"

#include <vector>

namespace platform {
class UiElement;
}

// Beside the deck editor on screen 1: keeps each card row's "Odds" text up to date with
// the rows' counts, the star and pulse toggles and the menu's hand and shield numbers.
// Texts are written only when one of these changed since the last frame.
class DeckOddsView : public platform::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;

private:
    struct Shown {
        std::vector<platform::UiRef> rows;
        DeckRowOdds::Copies copies;
        DeckOdds::Deal deal;

        bool operator==(const Shown&) const = default;
    };

    std::vector<platform::UiElement*> Rows() const;
    static bool IsOn(const platform::UiRef& toggle);

    platform::UiRef content_;
    platform::UiRef star_;
    platform::UiRef pulse_;
    Shown shown_;
    bool shownOnce_ = false;
    // The UI's version when the odds were last worked out.
    quint64 seenVersion_ = 0;
};
