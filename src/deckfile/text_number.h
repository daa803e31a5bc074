#pragma once

#include <QStringView>
#include <optional>

// How the table reads numbers and truth values typed by the player or stored in a deck
// file: a decimal whole number with an optional sign and blanks around it; the words true
// and false in any letter case, blanks around them allowed.
class TextNumber {
public:
    TextNumber() = delete;

    static std::optional<qint32> ParseWhole(QStringView text);
    static std::optional<bool> ParseTruth(QStringView text);
};
