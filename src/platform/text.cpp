/*
 * Each setter stores a label property and calls Changed() only when the value differs, so
 * repeating a value notifies nobody.
 */
#include "text.h"

namespace platform {

void Text::SetText(const QString& text) {
    if (text == text_)
        return;
    // Stored before Changed(), so that code reached from there reads the new text.
    text_ = text;
    Changed();
}

void Text::SetSize(float size) {
    if (size == size_)
        return;
    size_ = size;
    Changed();
}

void Text::SetColor(const QColor& color) {
    // QColor equality includes the colour model, so one shade given as RGB and then HSV counts as
    // a change.
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void Text::SetAlign(Align align) {
    if (align == align_)
        return;
    align_ = align;
    Changed();
}

void Text::SetBold(bool bold) {
    if (bold == bold_)
        return;
    bold_ = bold;
    Changed();
}

void Text::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Changed();
}

void Text::SetBackdrop(const QColor& backdrop) {
    if (backdrop == backdrop_)
        return;
    backdrop_ = backdrop;
    Changed();
}

} // namespace platform
