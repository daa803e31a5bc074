#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The seed of the game on the play table. Its first opening is dealt from it alone (the
// deck in the order the file lists its cards, shuffled by a generator seeded with it), so
// the same deck file and the same seed deal the same opening on any run: a player can share
// an opening as a number, and the table can deal its first opening again.
class GameSeed {
public:
    GameSeed() = delete;

    // The seed of the running table's first opening; empty while the table has dealt none.
    static inline std::optional<quint32> current;

    // The menu's seed when one was typed, else one drawn from the random source, so that
    // --seed N repeats the games of a run too.
    static quint32 Choose();
    // A whole number from 0 to 4294967295, blanks around it and a sign allowed.
    static std::optional<quint32> Parse(QStringView text);
    // The table's small seed text: "シード N", empty without a seed.
    static QString Caption(std::optional<quint32> seed);
    // Writes the caption into the play screen's text "Seed".
    static void Show();
};
