#pragma once

#include <QString>
#include <optional>

// The settings that outlive a screen switch: the menu writes them, the play table and the
// editor read them. Static fields only; everything starts at zero, false or empty.
class ExecParameters {
public:
    ExecParameters() = delete;

    static inline qint32 shieldNum = 0;
    static inline qint32 handNum = 0;
    static inline QString deckFile;
    static inline bool star = false;
    static inline bool pulse = false;
    static inline QString deckFolder;
    static inline qint32 manaLimit = 0;
    static inline qint32 creautureLimit = 0;
    // The seed typed in the menu; empty: every game's opening is dealt at random.
    static inline std::optional<quint32> seed;
};
