#pragma once

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <vector>

namespace platform {
class Ui;
class UiElement;
} // namespace platform

namespace script {

// What the 2D layer draws over the window, in drawing order: every shown element that draws
// something (a panel, a control, a shown text such as a name label). Containers that only
// place their children draw nothing.
class ScreenCover {
public:
    explicit ScreenCover(const platform::Ui& ui);

    // Whether something drawn lies over the pixel (origin lower left).
    bool Covers(const QPointF& pixel) const;
    // Whether an element drawn after this one, and not inside it, lies over its centre.
    bool Covered(const platform::UiElement& element) const;

    static bool Draws(const platform::UiElement& element);

private:
    struct Entry {
        QRectF rect;
        int subtreeEnd; // index just past the element's descendants
    };
    // An element that draws on the window, by its index among the entries.
    struct Drawn {
        int index;
        QRectF rect;
    };
    int Add(const platform::UiElement& element, const QRectF& clip);

    std::vector<Entry> entries_;
    // Only what draws where it can be seen: a long list's rows scrolled out of view are
    // most of the entries, and every element's cover was a scan of all those after it.
    std::vector<Drawn> drawn_;
    QHash<const platform::UiElement*, int> index_;
};

} // namespace script
