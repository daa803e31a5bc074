#pragma once

#include <QString>

namespace platform {

// What a label or a list row lays out of a text: at most MaxChars characters, then an
// ellipsis. Laying out a whole megabyte-long name takes the window minutes; no label is
// wide enough to show more than this anyway. The text itself stays whole in the model.
class ShownText {
public:
    ShownText() = delete;

    static constexpr qsizetype MaxChars = 256;

    static QString Of(const QString& text) {
        if (text.size() <= MaxChars)
            return text;
        // Never half of a surrogate pair.
        const qsizetype cut = text[MaxChars - 1].isHighSurrogate() ? MaxChars - 1 : MaxChars;
        return text.left(cut) + QChar(0x2026);
    }
};

} // namespace platform
