#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// One line of a pasted deck list, "4 x Card A": a count, the line's only lowercase x, one
// character dropped, then one to three face names separated by a full-width solidus. Two
// special names turn the deck's star or pulse flag on instead of making a row.
class DeckTextImport {
public:
    struct Line {
        bool star = false;
        bool pulse = false;
        // The row the line makes: one name for a card row, two or three for a
        // hyperdimension row, none for no row.
        QStringList faces;
        QString count; // as typed, ordinary spaces removed
    };

    DeckTextImport() = delete;

    // The lines of the text, split at LF with every CR removed.
    static QStringList Lines(const QString& text);
    // nullopt for a line that does not fit and is skipped.
    static std::optional<Line> Read(const QString& line);
    // A hyperdimension row's texts for the editor: name, "0", name, "0", ..., count.
    static QStringList RowData(const Line& line);

private:
    static QStringList RowFaces(const QStringList& faces, bool special);
};
