#pragma once

#include <QStringList>
#include <optional>
#include <vector>

class DeckFileReader;

// What the editor's reader takes from a deck file, decided before any row is made: the
// header flags, then one row per line up to the line where the read stops. A card line's
// colour is always read. A multi-face line's row is made before its faces are read, so when
// a face colour stops the read, the row stays with the faces before it.
class EditorLoadPlan {
public:
    struct Row {
        bool multiFace = false;
        // A card row: name, colour, count. A multi-face row: the (name, colour) pairs that
        // read, then the count.
        QStringList fields;
        int color = 0;
    };

    std::optional<bool> star;
    std::optional<bool> pulse;
    std::vector<Row> rows;

    // Reads the rest of an opened file. Returns the line where the read stopped, from 1,
    // or 0 when it went to the end.
    int Read(DeckFileReader& reader);

private:
    // False when the line stops the read; a multi-face row is added all the same.
    bool Take(const QStringList& fields);
    bool TakeMultiFace(const QStringList& fields);
};
