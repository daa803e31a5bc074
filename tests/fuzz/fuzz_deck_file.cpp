#include "deckfile/deck_file_reader.h"
#include "menu/editor_load_plan.h"
#include "zones/deck_load_plan.h"

#include <cstddef>
#include <cstdint>

namespace {

// The shared line reader: lines are numbered one by one, and no line holds a line break.
void CheckLines(const QByteArray& bytes) {
    DeckFileReader reader;
    reader.OpenBytes(bytes);
    int last = 0;
    while (const std::optional<QStringList> fields = reader.ReadFields()) {
        if (fields->isEmpty() || reader.lineNumber() != ++last)
            __builtin_trap();
        for (const QString& field : *fields)
            if (field.contains(u'\n') || field.contains(u'\r') || field.contains(u','))
                __builtin_trap();
    }
}

// The play table's reader: it keeps only lines it can make, never more cards than a deck
// holds, and names the line it stopped at.
void CheckTable(const QByteArray& bytes) {
    DeckFileReader reader;
    reader.OpenBytes(bytes);
    DeckLoadPlan plan;
    const int failed = plan.Read(reader);
    if (failed < 0 || (failed == 0 && (!plan.star || !plan.pulse)))
        __builtin_trap();
    qint64 cards = 0;
    for (const DeckLoadPlan::Line& line : plan.lines) {
        if (line.copies < 0 || line.fields.size() < 3 ||
            line.fields.size() > DeckFileReader::MaxFields ||
            line.multiFace == DeckFileReader::IsCardLine(line.fields))
            __builtin_trap();
        cards += line.copies;
    }
    if (cards > DeckFileReader::MaxCards)
        __builtin_trap();
    // Past the header, each kept line is one file line before the failing one.
    if (failed > 2 && qsizetype(failed) != qsizetype(plan.lines.size()) + 3)
        __builtin_trap();
}

// The editor's reader: a card row has its three fields, a multi-face row at most three
// faces and its count last.
void CheckEditor(const QByteArray& bytes) {
    DeckFileReader reader;
    reader.OpenBytes(bytes);
    EditorLoadPlan plan;
    const int failed = plan.Read(reader);
    // A multi-face line that fails keeps its row.
    const qsizetype rows = qsizetype(plan.rows.size());
    if (failed < 0 || (failed > 2 && rows != failed - 3 && rows != failed - 2))
        __builtin_trap();
    for (const EditorLoadPlan::Row& row : plan.rows) {
        if (!row.multiFace && row.fields.size() != 3)
            __builtin_trap();
        if (row.multiFace &&
            (row.fields.isEmpty() || row.fields.size() > DeckFileReader::MaxFields))
            __builtin_trap();
    }
}

} // namespace

// Any bytes as a deck file, read by both readers. Making the cards and rows is left to the
// table's tests: reading is what meets whatever a file holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckLines(bytes);
    CheckTable(bytes);
    CheckEditor(bytes);
    return 0;
}
