#pragma once

#include <QString>
#include <optional>

namespace script {

// A card named the way scripts and the dump name it: a zone, for the shields and the
// creatures a pile in it, and an index into the card list, all from 0.
struct CardPath {
    enum class Zone {
        Deck,
        Hand,
        Mana,
        Graveyard,
        Hyperdimension,
        Shields,
        Creatures,
        PulseMain,
        PulseSeal,
        StarMain,
        StarSeal,
    };

    Zone zone = Zone::Deck;
    int pile = -1;  // shields/S or creatures/P; -1 in zones without piles
    int index = -1; // -1 for forbidden/pulse/main, which is a single card

    // nullopt unless text is one of the card path forms exactly.
    static std::optional<CardPath> Parse(const QString& text);
    QString ToString() const;

    bool operator==(const CardPath&) const = default;
};

} // namespace script
