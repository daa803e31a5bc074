#include "menu/editor_load_plan.h"

#include "deckfile/deck_file_reader.h"
#include "deckfile/text_number.h"

int EditorLoadPlan::Read(DeckFileReader& reader) {
    star = reader.ReadFlag();
    if (!star)
        return 1;
    pulse = reader.ReadFlag();
    if (!pulse)
        return 2;
    while (const std::optional<QStringList> fields = reader.ReadFields())
        if (!Take(*fields))
            return reader.lineNumber();
    return 0;
}

// The count text goes into the row unread.
bool EditorLoadPlan::Take(const QStringList& fields) {
    if (DeckFileReader::IsMalformed(fields))
        return false;
    if (!DeckFileReader::IsCardLine(fields))
        return TakeMultiFace(fields);
    const std::optional<qint32> color = TextNumber::ParseWhole(fields[1]);
    if (!color)
        return false;
    rows.push_back({false, fields, *color});
    return true;
}

// The faces are the pairs whose name comes before the last field; on a four- or six-field
// line the last field is both the last face's colour and the count.
bool EditorLoadPlan::TakeMultiFace(const QStringList& fields) {
    qsizetype read = 0; // the fields of the faces whose colours read
    while (read < fields.size() - 1 && TextNumber::ParseWhole(fields[read + 1]))
        read += 2;
    const bool whole = read >= fields.size() - 1;
    QStringList kept = whole ? fields : fields.mid(0, read) << fields.last();
    rows.push_back({true, std::move(kept), 0});
    return whole;
}
