#pragma once

#include <QString>

// A step of the game in the player's words: what the button did, the card it acted on first
// ("Card A をマナへ"), from the step's text (the action, then the target card's name).
class StepWords {
public:
    StepWords() = delete;

    static QString Phrase(const QString& stepText);
    // A new turn begins with the step: the turn's draw.
    static bool BeginsTurn(const QString& stepText);
    // The table is back at an opening after the step, so its turns count from 1 again.
    static bool BeginsGame(const QString& stepText);
};
