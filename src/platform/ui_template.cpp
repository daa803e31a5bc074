/*
 * Reads JSON descriptions of UI elements into typed templates and builds element trees from them.
 * Optional values that are missing, of the wrong type or out of range are kept as absent, and
 * building then leaves the element's or widget's present value in place. Build() works depth
 * first: the element, its rectangle and simple widgets, then its children, then the widgets that
 * refer to those children. Toggles name their group by path, so Instantiate() joins them only once
 * the whole tree stands, as a group may be built after its toggles.
 */
#include "ui_template.h"

#include "button.h"
#include "dropdown.h"
#include "image.h"
#include "json_number.h"
#include "scroll_view.h"
#include "toggle.h"
#include "toggle_group.h"
#include "ui.h"

#include <QJsonArray>
#include <QJsonValue>
#include <cmath>

namespace platform {

namespace {

// Two numbers, each within the coordinate bounds.
std::optional<QPointF> Pair(const QJsonValue& value) {
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    const auto bounded = [](const QJsonValue& number) {
        return number.isDouble() && std::abs(number.toDouble()) <= JsonNumber::MaxCoordinate;
    };
    // The size is tested before the entries are read. One bad number or a third entry rejects the
    // whole pair; half a pair is never used.
    if (array.size() != 2 || !bounded(array[0]) || !bounded(array[1]))
        return std::nullopt;
    return QPointF(array[0].toDouble(), array[1].toDouble());
}

// Negative numbers pass, since an element's size is added to the span of its anchors and may have
// to shrink it.
std::optional<QSizeF> Size(const QJsonValue& value) {
    const std::optional<QPointF> pair = Pair(value);
    if (!pair)
        return std::nullopt;
    return QSizeF(pair->x(), pair->y());
}

std::optional<double> Number(const QJsonValue& value, double min, double max) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Out of range means absent, not clamped: a radius of 20000 against a limit of 10000 leaves
    // the image's present radius.
    if (number >= min && number <= max)
        return number;
    return std::nullopt;
}

std::optional<bool> Bool(const QJsonValue& value) {
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<QString> String(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<QColor> Color(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    // Takes what QColor can parse, such as "red" or "#RRGGBB"; in the eight-digit form alpha comes
    // first.
    const QColor color(value.toString());
    if (!color.isValid())
        return std::nullopt;
    return color;
}

// names lists the enum's values in their declared order.
template <class E>
std::optional<E> Enum(const QJsonValue& value, std::initializer_list<const char*> names) {
    // A value that is not a string reads as an empty name and matches none of the candidates. The
    // index is cast straight to the enum, so "right" in left, center, right becomes the value 2;
    // the enum must count from 0 without gaps, and a reordering there has to be repeated in the
    // list.
    const QString name = value.toString();
    int index = 0;
    for (const char* candidate : names) {
        if (name == QLatin1String(candidate))
            return static_cast<E>(index);
        ++index;
    }
    return std::nullopt;
}

float AsFloat(const std::optional<double>& number, float fallback) {
    return static_cast<float>(number.value_or(fallback));
}

template <class Look>
std::optional<Look> WidgetOf(const QJsonObject& object, const char* key,
                             Look (*read)(const QJsonObject&)) {
    const QJsonValue value = object.value(QLatin1String(key));
    // An empty object still asks for the widget, with its defaults; a missing key or any other
    // type means no widget.
    if (!value.isObject())
        return std::nullopt;
    return read(value.toObject());
}

} // namespace

UiTemplate::Rect::Rect(const QJsonObject& object) {
    // "anchor" is shorthand for both corners. A valid "anchorMin" or "anchorMax" wins over it for
    // its own corner, and a malformed one falls back to it.
    const std::optional<QPointF> both = Pair(object.value("anchor"));
    anchorMin = Pair(object.value("anchorMin"));
    if (!anchorMin)
        anchorMin = both;
    anchorMax = Pair(object.value("anchorMax"));
    if (!anchorMax)
        anchorMax = both;
    pivot = Pair(object.value("pivot"));
    position = Pair(object.value("position"));
    size = Size(object.value("size"));
}

// Keys that were absent write back the present value, so applying a partial rectangle to an
// existing element changes only what was given.
void UiTemplate::Rect::ApplyTo(UiElement& element) const {
    element.SetAnchors(anchorMin.value_or(element.anchorMin()),
                       anchorMax.value_or(element.anchorMax()));
    element.SetPivot(pivot.value_or(element.pivot()));
    element.SetAnchoredPosition(position.value_or(element.anchoredPosition()));
    element.SetSizeDelta(size.value_or(element.sizeDelta()));
}

// The rectangle keys lie in the element object itself, beside "name" and "children", which is why
// rect_ reads the same object.
UiTemplate::UiTemplate(const QJsonObject& object)
    : name_(String(object.value("name")).value_or(QString())),
      active_(Bool(object.value("active")).value_or(true)), rect_(object) {
    // The readers capture nothing, so they convert to the plain function pointer WidgetOf() takes.
    // The look type has to be spelled out, as it cannot be deduced from a lambda.
    image_ = WidgetOf<ImageLook>(object, "image", [](const QJsonObject& o) {
        return ImageLook{Color(o.value("color")), String(o.value("texture")).value_or(QString()),
                         Bool(o.value("blocksTouches")), Number(o.value("radius"), 0, 1e4)};
    });
    text_ = WidgetOf<TextLook>(object, "text", [](const QJsonObject& o) {
        return TextLook{String(o.value("text")),
                        Number(o.value("size"), 0, 1e3),
                        Color(o.value("color")),
                        Enum<Text::Align>(o.value("align"), {"left", "center", "right"}),
                        Bool(o.value("bold")),
                        Color(o.value("backdrop"))};
    });
    button_ = WidgetOf<ButtonLook>(object, "button", [](const QJsonObject& o) {
        return ButtonLook{Bool(o.value("interactable")), Bool(o.value("accent"))};
    });
    toggle_ = WidgetOf<ToggleLook>(object, "toggle", [](const QJsonObject& o) {
        return ToggleLook{Bool(o.value("isOn")), Bool(o.value("interactable")),
                          o.value("group").toString()};
    });
    input_ = WidgetOf<InputLook>(object, "inputField", [](const QJsonObject& o) {
        return InputLook{String(o.value("text")),
                         String(o.value("placeholder")),
                         Bool(o.value("multiLine")),
                         Enum<InputField::Content>(o.value("content"), {"standard", "integer"}),
                         Number(o.value("fontSize"), 0, 1e3),
                         Bool(o.value("interactable"))};
    });
    layout_ = WidgetOf<LayoutLook>(object, "layout", [](const QJsonObject& o) {
        return LayoutLook{Enum<LayoutGroup::Kind>(o.value("kind"), {"vertical", "grid"}),
                          Number(o.value("spacing"), -1e4, 1e4),
                          Number(o.value("padding"), -1e4, 1e4), Size(o.value("cell"))};
    });
    // Only the presence of an object counts; nothing inside it is read.
    toggleGroup_ = object.value("toggleGroup").isObject();
    dropdown_ = WidgetOf<DropdownLook>(object, "dropdown", [](const QJsonObject& o) {
        QStringList options;
        for (const QJsonValue& option : o.value("options").toArray())
            options.append(option.toString());
        return DropdownLook{String(o.value("caption")).value_or(QStringLiteral("Label")), options,
                            static_cast<int>(JsonNumber::Or(o.value("value"), 0, -1, 1e6)),
                            Bool(o.value("interactable"))};
    });
    scrollView_ = WidgetOf<ScrollLook>(object, "scrollView", [](const QJsonObject& o) {
        // Both are paths below the scroll view's element, looked up once its children are built.
        return ScrollLook{String(o.value("viewport")).value_or(QStringLiteral("Viewport")),
                          String(o.value("content")).value_or(QStringLiteral("Viewport/Content"))};
    });
    for (const QJsonValue& child : object.value("children").toArray())
        if (child.isObject())
            children_.emplace_back(child.toObject());
}

UiElement* UiTemplate::Instantiate(Ui& ui, UiElement* parent) const {
    std::vector<Pending> groups;
    UiElement* root = Build(ui, parent, groups);
    for (const Pending& pending : groups) {
        UiElement* toggle = pending.toggle.get();
        // Searches the whole Ui, not just the new tree, so a toggle can join a group that stood
        // there before. The first match wins; if it is missing or carries no toggle group, the
        // toggle stays without one.
        UiElement* group = ui.Find(pending.groupPath);
        if (toggle && group && group->toggleGroup())
            toggle->toggle()->SetGroup(group->toggleGroup());
    }
    return root;
}

void UiTemplate::ApplyRect(UiElement& element, const QJsonObject& rect) {
    Rect(rect).ApplyTo(element);
}

UiElement* UiTemplate::Build(Ui& ui, UiElement* parent, std::vector<Pending>& groups) const {
    UiElement* element = ui.CreateElement(name_, parent, static_cast<int>(children_.size()));
    element->SetActive(active_);
    rect_.ApplyTo(*element);
    ApplyWidgets(*element);
    if (toggle_ && !toggle_->group.isEmpty())
        groups.push_back({element->ref(), toggle_->group});
    for (const UiTemplate& child : children_)
        child.Build(ui, element, groups);
    ApplyLateWidgets(*element);
    return element;
}

// Each setting falls back to the widget's present value, so the defaults live in the widget
// classes and not here.
void UiTemplate::ApplyWidgets(UiElement& element) const {
    if (image_) {
        Image& image = element.AddImage();
        image.SetColor(image_->color.value_or(image.color()));
        if (!image_->texture.isEmpty())
            image.SetTexture(std::make_shared<Texture>(image_->texture));
        image.SetBlocksTouches(image_->blocksTouches.value_or(image.blocksTouches()));
        image.SetCornerRadius(AsFloat(image_->radius, image.cornerRadius()));
    }
    if (text_) {
        Text& text = element.AddText();
        text.SetText(text_->text.value_or(text.text()));
        text.SetSize(AsFloat(text_->size, text.size()));
        text.SetColor(text_->color.value_or(text.color()));
        text.SetAlign(text_->align.value_or(text.align()));
        text.SetBold(text_->bold.value_or(text.bold()));
        text.SetBackdrop(text_->backdrop.value_or(text.backdrop()));
    }
    if (button_) {
        Button& button = element.AddButton();
        button.SetInteractable(button_->interactable.value_or(button.interactable()));
        button.SetAccent(button_->accent.value_or(button.accent()));
    }
    if (toggle_) {
        Toggle& toggle = element.AddToggle();
        // The toggle has no group yet at this point; it gets its starting state first and joins at
        // the end of Instantiate().
        toggle.SetIsOn(toggle_->isOn.value_or(toggle.isOn()));
        toggle.SetInteractable(toggle_->interactable.value_or(toggle.interactable()));
    }
    if (input_) {
        InputField& field = element.AddInputField();
        field.SetText(input_->text.value_or(field.text()));
        field.SetPlaceholder(input_->placeholder.value_or(field.placeholder()));
        field.SetMultiLine(input_->multiLine.value_or(field.multiLine()));
        field.SetContent(input_->content.value_or(field.content()));
        field.SetFontSize(AsFloat(input_->fontSize, field.fontSize()));
        field.SetInteractable(input_->interactable.value_or(field.interactable()));
    }
    if (layout_) {
        LayoutGroup& layout = element.AddLayoutGroup();
        layout.SetKind(layout_->kind.value_or(layout.kind()));
        layout.SetSpacing(AsFloat(layout_->spacing, layout.spacing()));
        layout.SetPadding(AsFloat(layout_->padding, layout.padding()));
        layout.SetCellSize(layout_->cell.value_or(layout.cellSize()));
    }
    if (toggleGroup_)
        element.AddToggleGroup();
}

// After the children exist: a drop-down's caption and a scroll view's parts are among them.
void UiTemplate::ApplyLateWidgets(UiElement& element) const {
    if (dropdown_) {
        Dropdown& dropdown = element.AddDropdown();
        // The path is relative to the drop-down's element. If nothing is found, the drop-down is
        // still made, with an empty caption handle.
        UiElement* caption = element.Find(dropdown_->caption);
        dropdown.SetCaption(caption ? caption->ref() : UiRef());
        // Options go in before the value, which would otherwise be set while the list is still
        // empty.
        dropdown.AddOptions(dropdown_->options);
        dropdown.SetValue(dropdown_->value);
        dropdown.SetInteractable(dropdown_->interactable.value_or(dropdown.interactable()));
    }
    if (scrollView_) {
        ScrollView& view = element.AddScrollView();
        // Each part is looked up on its own, so a missing content leaves the viewport set, and the
        // other way round.
        UiElement* viewport = element.Find(scrollView_->viewport);
        UiElement* content = element.Find(scrollView_->content);
        view.SetViewport(viewport ? viewport->ref() : UiRef());
        view.SetContent(content ? content->ref() : UiRef());
    }
}

} // namespace platform
