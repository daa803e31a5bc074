#pragma once

#include "input_field.h"
#include "layout_group.h"
#include "text.h"
#include "ui_ref.h"

#include <QColor>
#include <QJsonObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

class Ui;
class UiElement;

// An element object of the screen file schema, read once into plain values. A card list
// makes one row per card from the same template; reading the JSON again for every row was
// most of the cost of opening it. A value the file leaves out or gets wrong is absent here
// and leaves the element's own default, as when it is read straight from the file.
class UiTemplate {
public:
    explicit UiTemplate(const QJsonObject& element);

    // Builds the elements under parent (the canvas when nullptr). Toggle groups are looked
    // up by path once the whole tree exists, so a toggle may name a group that comes after it.
    UiElement* Instantiate(Ui& ui, UiElement* parent) const;
    // Sets the rectangle keys of a JSON element object (anchors, pivot, position, size).
    static void ApplyRect(UiElement& element, const QJsonObject& rect);

private:
    struct Rect {
        explicit Rect(const QJsonObject& object);
        void ApplyTo(UiElement& element) const;
        std::optional<QPointF> anchorMin, anchorMax, pivot, position;
        std::optional<QSizeF> size;
    };
    struct ImageLook {
        std::optional<QColor> color;
        QString texture;
        std::optional<bool> blocksTouches;
        std::optional<double> radius;
    };
    struct TextLook {
        std::optional<QString> text;
        std::optional<double> size;
        std::optional<QColor> color;
        std::optional<Text::Align> align;
        std::optional<bool> bold;
        std::optional<QColor> backdrop;
    };
    struct ButtonLook {
        std::optional<bool> interactable, accent;
    };
    struct ToggleLook {
        std::optional<bool> isOn, interactable;
        QString group;
    };
    struct InputLook {
        std::optional<QString> text, placeholder;
        std::optional<bool> multiLine;
        std::optional<InputField::Content> content;
        std::optional<double> fontSize;
        std::optional<bool> interactable;
    };
    struct LayoutLook {
        std::optional<LayoutGroup::Kind> kind;
        std::optional<double> spacing, padding;
        std::optional<QSizeF> cell;
    };
    struct DropdownLook {
        QString caption;
        QStringList options;
        int value = 0;
        std::optional<bool> interactable;
    };
    struct ScrollLook {
        QString viewport, content;
    };
    struct Pending {
        UiRef toggle;
        QString groupPath;
    };

    UiElement* Build(Ui& ui, UiElement* parent, std::vector<Pending>& groups) const;
    void ApplyWidgets(UiElement& element) const;
    void ApplyLateWidgets(UiElement& element) const;

    QString name_;
    bool active_ = true;
    Rect rect_;
    std::optional<ImageLook> image_;
    std::optional<TextLook> text_;
    std::optional<ButtonLook> button_;
    std::optional<ToggleLook> toggle_;
    std::optional<InputLook> input_;
    std::optional<LayoutLook> layout_;
    bool toggleGroup_ = false;
    std::optional<DropdownLook> dropdown_;
    std::optional<ScrollLook> scrollView_;
    std::vector<UiTemplate> children_;
};

} // namespace platform
