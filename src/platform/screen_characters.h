#pragma once

#include <QString>

namespace platform {

// Every character the screens and the UI templates of an assets folder write in a text
// (the "text" values of their files, at any depth), the printable ASCII characters the
// table's counts and names are written with, and the ellipsis of a cut text: each once, in
// code point order. The window
// draws them once ahead, so that a screen's first frame finds its glyphs made. A file that
// cannot be read or parsed adds nothing.
class ScreenCharacters {
public:
    ScreenCharacters() = delete;

    static QString Of(const QString& assetsDir);
};

} // namespace platform
