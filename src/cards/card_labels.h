#pragma once

#include "platform/component.h"
#include "platform/ui_ref.h"

#include <QRectF>
#include <QString>
#include <array>
#include <initializer_list>
#include <span>
#include <vector>

class CardUI;
namespace platform {
class UiElement;
}

// Sizes the shown name labels once every label has followed its card this frame: each one
// no wider than its card as drawn (a longer name is shortened with an ellipsis where it is
// drawn). The selected card's label goes first, whole and above the rest; a label that
// would lie over another one or off the screen, or has no room for one character, is
// hidden until it has room again. The table's other labels are taken first.
class CardLabels : public platform::Behaviour {
public:
    void LateUpdate() override;

    // The width a text needs in canvas units at the given font size: full width for CJK
    // characters, a little over half for the others, and the plate's side padding.
    static float TextWidth(const QString& text, float fontSize);

    // The rectangles of the shown, non-empty texts directly under the given elements: the
    // table's other labels (shield numbers, the forbidden layouts' names, the zones'
    // captions), which each placer keeps off in turn.
    static std::vector<QRectF> LabelsUnder(std::initializer_list<const char*> groups);
    // A group of them for a placer that runs every frame: found by its path once, and again
    // only once it is gone.
    struct Group {
        const char* path;
        platform::UiRef element;
    };
    static std::vector<QRectF> LabelsUnder(std::span<Group> groups);

private:
    struct Entry {
        CardUI* label;
        platform::UiElement* element;
        QRectF card;
        double width; // across the card's middle, in pixels
        bool selected;
    };
    std::vector<Entry> Collect() const;

    bool Place(const Entry& entry, std::vector<QRectF>& taken) const;

    std::array<Group, 3> groups_{{{"ShieldNum", {}}, {"Canvas/Forbidden", {}}, {"Captions", {}}}};
};
