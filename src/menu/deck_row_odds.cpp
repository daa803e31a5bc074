/*
 * Works out the odds of the card rows in three steps: CopiesOf reads the counts, Of adds them up
 * to a deck size and asks DeckOdds about each card row, and Label turns one result into text.
 * Entries stay in row order throughout, so index i means the same row in every step.
 */
#include "menu/deck_row_odds.h"

#include "deckfile/exec_parameters.h"
#include "deckfile/text_number.h"
#include "menu/deck_row.h"

#include <algorithm>
#include <cmath>

namespace {

QString Percent(double chance) {
    return QString::number(std::lround(chance * 100));
}

} // namespace

DeckRowOdds::Copies DeckRowOdds::CopiesOf(const std::vector<platform::UiElement*>& rows) {
    std::vector<std::optional<qint64>> copies;
    copies.reserve(rows.size());
    for (platform::UiElement* row : rows) {
        const DeckRow::Kind kind = DeckRow::KindOf(*row);
        // The empty entry holds the row's place; skipping it would shift the odds of the rows
        // below.
        if (kind == DeckRow::Kind::Other) {
            copies.emplace_back();
            continue;
        }
        const std::optional<qint32> count = TextNumber::ParseWhole(DeckRow::Count(*row));
        // This applies to hyperdimension rows too, although their counts are not used afterwards.
        if (!count)
            return std::nullopt;
        // A negative count becomes 0, so a row with -3 does not shrink the deck.
        if (kind == DeckRow::Kind::Card)
            copies.emplace_back(std::max<qint64>(*count, 0));
        else
            copies.emplace_back();
    }
    return copies;
}

// The hand and shield numbers are read anew on each call, so a change in the menu shows up as a
// different deal.
DeckOdds::Deal DeckRowOdds::DealOf(bool star, bool pulse) {
    return DeckOdds::Deal{.hand = ExecParameters::handNum,
                          .shields = ExecParameters::shieldNum,
                          .star = star,
                          .pulse = pulse};
}

DeckRowOdds::RowOdds DeckRowOdds::Of(const Copies& copies, std::size_t rows,
                                     const DeckOdds::Deal& deal) {
    RowOdds odds(rows);
    if (!copies)
        return odds;
    qint64 deckSize = 0;
    // Only card rows add to the deck size; the empty entries of other rows count as 0.
    for (const std::optional<qint64>& row : *copies)
        deckSize += row.value_or(0);
    const DeckOdds deck(deckSize, deal);
    for (std::size_t i = 0; i < std::min(rows, copies->size()); ++i)
        if ((*copies)[i])
            odds[i] = deck.Of(*(*copies)[i]);
    return odds;
}

DeckRowOdds::RowOdds DeckRowOdds::Of(const std::vector<platform::UiElement*>& rows, bool star,
                                     bool pulse) {
    return Of(CopiesOf(rows), rows.size(), DealOf(star, pulse));
}

QString DeckRowOdds::Label(const std::optional<DeckOdds::Odds>& odds) {
    if (!odds)
        return QStringLiteral("—");
    QStringList turns;
    for (const double chance : odds->byTurn)
        turns << Percent(chance);
    // For 4 copies in 40 cards with 5 in hand, 5 shields and no seals, both chances on the first
    // line are 43% and the second reads 49 55 61 66 70%.
    return QStringLiteral("手札 %1%　シールド %2%\nT1-5 %3%")
        .arg(Percent(odds->hand), Percent(odds->shields), turns.join(u' '));
}
