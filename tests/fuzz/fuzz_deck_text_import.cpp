#include "menu/deck_text_import.h"

#include <cstddef>
#include <cstdint>

// Every line of any pasted text is either skipped or makes a row of one to three faces.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& line : DeckTextImport::Lines(text)) {
        const auto read = DeckTextImport::Read(line);
        if (!read)
            continue;
        if (read->faces.size() > 3)
            __builtin_trap();
        if (read->faces.size() >= 2)
            DeckTextImport::RowData(*read);
    }
    return 0;
}
