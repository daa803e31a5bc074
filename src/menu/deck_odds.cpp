#include "menu/deck_odds.h"

#include <algorithm>
#include <cmath>

namespace {

// Up to this many factors the product is taken term by term, which keeps every digit a
// double holds; beyond it (decks of tens of thousands of cards and more) the log-gamma form
// answers at once, to about six digits up to a billion cards.
constexpr qint64 ProductTerms = 20000;

// A part of the deal happens only when the deck holds more cards than it asks for.
qint64 Dealt(qint64 asked, qint64 deck) {
    return asked >= 1 && asked < deck ? asked : 0;
}

double LogFactorial(qint64 n) {
    return std::lgamma(static_cast<double>(n) + 1);
}

} // namespace

DeckOdds::DeckOdds(qint64 deckSize, const Deal& deal) : deckSize_(std::max<qint64>(deckSize, 0)) {
    qint64 deck = deckSize_;
    if (deal.pulse && deck > PulseSeals)
        deck -= PulseSeals;
    if (deal.star && deck > StarSeals)
        deck -= StarSeals;
    shields_ = Dealt(deal.shields, deck);
    deck -= shields_;
    hand_ = Dealt(deal.hand, deck);
    left_ = deck - hand_;
}

DeckOdds::Odds DeckOdds::Of(qint64 copies) const {
    Odds odds;
    odds.hand = SeenAmong(copies, hand_);
    odds.shields = SeenAmong(copies, shields_);
    for (int k = 0; k < Turns; ++k)
        odds.byTurn[k] = SeenAmong(copies, hand_ + std::min<qint64>(k + 1, left_));
    return odds;
}

double DeckOdds::SeenAmong(qint64 copies, qint64 places) const {
    return 1 - NoneAmong(deckSize_, copies, places);
}

// The ratio is symmetric in copies and places, so it takes the fewer of the two factors.
double DeckOdds::NoneAmong(qint64 deck, qint64 copies, qint64 places) {
    copies = std::min(copies, deck);
    places = std::min(places, deck);
    if (copies <= 0 || places <= 0)
        return 1;
    if (copies + places > deck)
        return 0;
    const qint64 terms = std::min(copies, places);
    const qint64 other = std::max(copies, places);
    if (terms > ProductTerms)
        return std::exp(LogFactorial(deck - copies) + LogFactorial(deck - places) -
                        LogFactorial(deck) - LogFactorial(deck - copies - places));
    double none = 1;
    for (qint64 i = 0; i < terms && none > 0; ++i)
        none *= static_cast<double>(deck - other - i) / static_cast<double>(deck - i);
    return none;
}
