#pragma once

#include <QStringList>
#include <optional>
#include <vector>

class DeckFileReader;

// What the play table's reader takes from a deck file, decided before any card is made:
// the header flags, then each line with the copies it asks for, up to the line where the
// read stops. Reading alone makes nothing, so it can be checked on any bytes quickly.
class DeckLoadPlan {
public:
    struct Line {
        QStringList fields;
        int copies = 0;
        bool multiFace = false;
    };

    std::optional<bool> star;
    std::optional<bool> pulse;
    // Every line before the failing one, in file order.
    std::vector<Line> lines;

    // Reads the rest of an opened file. Returns the line where the read stopped, from 1,
    // or 0 when it went to the end.
    int Read(DeckFileReader& reader);

private:
    // nullopt when the line stops the read.
    std::optional<Line> Take(const QStringList& fields, int cardsBefore) const;
};
