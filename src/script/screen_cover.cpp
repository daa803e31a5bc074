/*
 * Walks the canvas once, depth first, and keeps a flat list of its elements in drawing order, from
 * which it answers what lies over a pixel or over an element's centre. Add fills the three
 * containers and the queries only read them, so the answers describe the tree as it was at
 * construction; after a layout change a new object is needed.
 */
#include "script/screen_cover.h"

#include "platform/text.h"
#include "platform/ui.h"
#include "platform/ui_element.h"

#include <algorithm>

namespace script {

using platform::UiElement;

ScreenCover::ScreenCover(const platform::Ui& ui) {
    const UiElement* canvas = ui.canvas();
    const QRectF everywhere(-1e9, -1e9, 2e9, 2e9);
    for (int i = 0; i < canvas->childCount(); ++i)
        Add(*canvas->child(i), everywhere);
}

bool ScreenCover::Draws(const UiElement& element) {
    if (!element.activeInHierarchy())
        return false;
    if (element.image() || element.button() || element.toggle() || element.dropdown() ||
        element.inputField() || element.scrollView())
        return true;
    return element.text() && element.text()->enabled() && !element.text()->text().isEmpty();
}

// A scrolling list draws its rows only inside itself: a row scrolled out of view covers
// nothing.
int ScreenCover::Add(const UiElement& element, const QRectF& clip) {
    const int index = static_cast<int>(entries_.size());
    index_.insert(&element, index);
    const QRectF rect = element.ScreenRect();
    const QRectF shown = rect & clip;
    entries_.push_back({shown, 0});
    if (!shown.isEmpty() && Draws(element))
        drawn_.push_back({index, shown});
    // Clips nest: a list inside a list shows only where both overlap.
    const QRectF inner = element.scrollView() ? rect & clip : clip;
    for (int i = 0; i < element.childCount(); ++i)
        Add(*element.child(i), inner);
    // Reached by index, since the recursion may have moved the vector's storage. An element at 3
    // with two childless children gets 6, so Covered skips 3 to 5.
    entries_[static_cast<size_t>(index)].subtreeEnd = static_cast<int>(entries_.size());
    return index;
}

bool ScreenCover::Covers(const QPointF& pixel) const {
    for (const Drawn& drawn : drawn_)
        if (drawn.rect.contains(pixel))
            return true;
    return false;
}

bool ScreenCover::Covered(const UiElement& element) const {
    const auto found = index_.constFind(&element);
    if (found == index_.constEnd())
        return false;
    const Entry& self = entries_[static_cast<size_t>(*found)];
    // Nothing of it is shown, so a far-off point stands in and ordinary rectangles leave it
    // uncovered.
    const QPointF centre = self.rect.isEmpty() ? QPointF(-1e9, -1e9) : self.rect.center();
    // Add appends in rising index order, which the binary search needs.
    const auto after =
        std::lower_bound(drawn_.begin(), drawn_.end(), self.subtreeEnd,
                         [](const Drawn& drawn, int index) { return drawn.index < index; });
    return std::any_of(after, drawn_.end(),
                       [&](const Drawn& drawn) { return drawn.rect.contains(centre); });
}

} // namespace script
