/*
 * Reads the two header flags, then checks each card line with Take and keeps those that pass. The
 * first line that fails ends the read, and its number is returned.
 */
#include "zones/deck_load_plan.h"

#include "deckfile/deck_file_reader.h"
#include "deckfile/text_number.h"
#include "zones/hyperdimension_card.h"

#include <stdexcept>

int DeckLoadPlan::Read(DeckFileReader& reader) {
    star = reader.ReadFlag();
    if (!star)
        return 1;
    pulse = reader.ReadFlag();
    if (!pulse)
        return 2;
    int cards = 0;
    while (const std::optional<QStringList> fields = reader.ReadFields()) {
        std::optional<Line> line = Take(*fields, cards);
        if (!line)
            return reader.lineNumber();
        // The total goes into the next Take: after two lines of 4 copies, the third gets a
        // cardsBefore of 8.
        cards += line->copies;
        lines.push_back(std::move(*line));
    }
    return 0;
}

// A colour is read only when a card is made of it, so a line asking for none passes with
// any colour text.
std::optional<DeckLoadPlan::Line> DeckLoadPlan::Take(const QStringList& fields,
                                                     int cardsBefore) const {
    if (DeckFileReader::IsMalformed(fields))
        return std::nullopt;
    Line line{fields, 0, !DeckFileReader::IsCardLine(fields)};
    // A multi-face line has its count in the last field, a plain card line in the third.
    const std::optional<int> copies =
        DeckFileReader::Copies(line.multiFace ? fields.last() : fields[2], cardsBefore);
    if (!copies)
        return std::nullopt;
    line.copies = *copies;
    if (line.copies == 0)
        return line;
    if (!line.multiFace)
        return TextNumber::ParseWhole(fields[1]) ? std::optional<Line>(line) : std::nullopt;
    // Called only to see whether it throws; the colours themselves are not kept.
    try {
        HyperdimensionCard::FaceColors(fields);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    return line;
}
