#pragma once

#include <QtGlobal>
#include <array>

// The chance that at least one copy of a card comes up, for a deck shuffled as the table
// shuffles it (every order equally likely) and dealt as the table deals it: the forbidden
// layouts take their seals from the bottom, then the shields and then the hand are dealt,
// each only when the deck holds more cards than asked for; a "ターン開始" draws the top card.
// Any fixed set of places in a fair shuffle holds a uniform sample of the deck, so each
// chance is hypergeometric: 1 - C(deck - copies, places) / C(deck, places).
class DeckOdds {
public:
    static constexpr int Turns = 5;
    // Cards a pulse or a star layout takes as seals, and the deck size each needs.
    static constexpr int PulseSeals = 6;
    static constexpr int StarSeals = 4;

    struct Deal {
        qint64 hand = 0;
        qint64 shields = 0;
        bool star = false;
        bool pulse = false;

        bool operator==(const Deal&) const = default;
    };

    struct Odds {
        double hand = 0;
        double shields = 0;
        // byTurn[k]: in the opening hand or among the cards drawn by the (k + 1)-th draw.
        std::array<double, Turns> byTurn{};

        bool operator==(const Odds&) const = default;
    };

    DeckOdds(qint64 deckSize, const Deal& deal);

    // For a card of which copies of the deck's cards are (0 or fewer: none, so all 0).
    Odds Of(qint64 copies) const;

    qint64 dealtShields() const { return shields_; }
    qint64 dealtHand() const { return hand_; }
    // What stays in the deck to draw from after the opening deal.
    qint64 leftToDraw() const { return left_; }

    // C(deck - copies, places) / C(deck, places): no copy among the places.
    static double NoneAmong(qint64 deck, qint64 copies, qint64 places);

private:
    double SeenAmong(qint64 copies, qint64 places) const;

    qint64 deckSize_;
    qint64 shields_ = 0;
    qint64 hand_ = 0;
    qint64 left_ = 0;
};
