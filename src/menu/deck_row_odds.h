#pragma once

#include "menu/deck_odds.h"

#include <QString>
#include <optional>
#include <vector>

namespace platform {
class UiElement;
}

// The odds of the editor's card rows, from the rows as they stand, the deck's star and pulse
// toggles and the hand and shield numbers the menu last took: what "Play" would deal.
class DeckRowOdds {
public:
    // Per row: a card row's copies, nullopt for any other row. Nullopt as a whole while a
    // count of any row does not read as a whole number: the deck cannot be counted then.
    using Copies = std::optional<std::vector<std::optional<qint64>>>;
    using RowOdds = std::vector<std::optional<DeckOdds::Odds>>;

    DeckRowOdds() = delete;

    static Copies CopiesOf(const std::vector<platform::UiElement*>& rows);
    static DeckOdds::Deal DealOf(bool star, bool pulse);
    // One entry per row of copies; all nullopt when copies is.
    static RowOdds Of(const Copies& copies, std::size_t rows, const DeckOdds::Deal& deal);
    static RowOdds Of(const std::vector<platform::UiElement*>& rows, bool star, bool pulse);
    // What a card row shows, two short lines to read at a glance; a dash without odds.
    static QString Label(const std::optional<DeckOdds::Odds>& odds);
};
