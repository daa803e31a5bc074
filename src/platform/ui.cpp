#include "ui.h"

#include "button.h"
#include "dropdown.h"
#include "image.h"
#include "input_field.h"
#include "json_number.h"
#include "layout_group.h"
#include "scroll_view.h"
#include "text.h"
#include "toggle.h"
#include "toggle_group.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

const QSizeF kDefaultReference(1280, 720);

// A touch outside a scroll view's viewport must not reach the content scrolled out of view.
bool ClipsTouches(const UiElement* element) {
    for (const UiElement* e = element->parent(); e; e = e->parent()) {
        if (e->scrollView() && e->scrollView()->viewport().get() == element)
            return true;
    }
    return false;
}

void FindTopmost(UiElement* element, const QPointF& pixel, UiElement** topmost) {
    if (!element->activeSelf())
        return;
    if (ClipsTouches(element) && !element->ScreenRect().contains(pixel))
        return;
    if (element->takesTouches() && element->ScreenRect().contains(pixel))
        *topmost = element;
    for (int i = 0; i < element->childCount(); ++i)
        FindTopmost(element->child(i), pixel, topmost);
}

// Two numbers, each within the coordinate bounds.
bool IsPair(const QJsonValue& value) {
    const QJsonArray array = value.toArray();
    const auto bounded = [](const QJsonValue& number) {
        return number.isDouble() && std::abs(number.toDouble()) <= JsonNumber::MaxCoordinate;
    };
    return value.isArray() && array.size() == 2 && bounded(array[0]) && bounded(array[1]);
}

QPointF PointOr(const QJsonValue& value, const QPointF& fallback) {
    if (!IsPair(value))
        return fallback;
    const QJsonArray array = value.toArray();
    return QPointF(array[0].toDouble(), array[1].toDouble());
}

QSizeF SizeOr(const QJsonValue& value, const QSizeF& fallback) {
    const QPointF size = PointOr(value, QPointF(fallback.width(), fallback.height()));
    return QSizeF(size.x(), size.y());
}

float NumberOr(const QJsonValue& value, float fallback, double min, double max) {
    return static_cast<float>(JsonNumber::Or(value, fallback, min, max));
}

bool BoolOr(const QJsonValue& value, bool fallback) {
    return value.isBool() ? value.toBool() : fallback;
}

QString StringOr(const QJsonValue& value, const QString& fallback) {
    return value.isString() ? value.toString() : fallback;
}

QColor ColorOr(const QJsonValue& value, const QColor& fallback) {
    const QColor color(value.toString());
    return value.isString() && color.isValid() ? color : fallback;
}

// names lists the enum's values in their declared order.
template <class E>
E EnumOr(const QJsonValue& value, std::initializer_list<const char*> names, E fallback) {
    const QString name = value.toString();
    int index = 0;
    for (const char* candidate : names) {
        if (name == QLatin1String(candidate))
            return static_cast<E>(index);
        ++index;
    }
    return fallback;
}

void SetRect(UiElement& element, const QJsonObject& object) {
    const QJsonValue both = object.value("anchor");
    element.SetAnchors(PointOr(object.value("anchorMin"), PointOr(both, element.anchorMin())),
                       PointOr(object.value("anchorMax"), PointOr(both, element.anchorMax())));
    element.SetPivot(PointOr(object.value("pivot"), element.pivot()));
    element.SetAnchoredPosition(PointOr(object.value("position"), element.anchoredPosition()));
    element.SetSizeDelta(SizeOr(object.value("size"), element.sizeDelta()));
}

void ApplyImage(UiElement& element, const QJsonObject& object) {
    Image& image = element.AddImage();
    image.SetColor(ColorOr(object.value("color"), image.color()));
    const QString texture = StringOr(object.value("texture"), QString());
    if (!texture.isEmpty())
        image.SetTexture(std::make_shared<Texture>(texture));
    image.SetBlocksTouches(BoolOr(object.value("blocksTouches"), image.blocksTouches()));
    image.SetCornerRadius(NumberOr(object.value("radius"), image.cornerRadius(), 0, 1e4));
}

void ApplyText(UiElement& element, const QJsonObject& object) {
    Text& text = element.AddText();
    text.SetText(StringOr(object.value("text"), text.text()));
    text.SetSize(NumberOr(object.value("size"), text.size(), 0, 1e3));
    text.SetColor(ColorOr(object.value("color"), text.color()));
    text.SetAlign(EnumOr(object.value("align"), {"left", "center", "right"}, text.align()));
    text.SetBold(BoolOr(object.value("bold"), text.bold()));
    text.SetBackdrop(ColorOr(object.value("backdrop"), text.backdrop()));
}

void ApplyButton(UiElement& element, const QJsonObject& object) {
    Button& button = element.AddButton();
    button.SetInteractable(BoolOr(object.value("interactable"), button.interactable()));
    button.SetAccent(BoolOr(object.value("accent"), button.accent()));
}

void ApplyToggle(UiElement& element, const QJsonObject& object) {
    Toggle& toggle = element.AddToggle();
    toggle.SetIsOn(BoolOr(object.value("isOn"), toggle.isOn()));
    toggle.SetInteractable(BoolOr(object.value("interactable"), toggle.interactable()));
}

// After the children exist: the caption is one of them.
void ApplyDropdown(UiElement& element, const QJsonObject& object) {
    Dropdown& dropdown = element.AddDropdown();
    UiElement* caption = element.Find(StringOr(object.value("caption"), "Label"));
    dropdown.SetCaption(caption ? caption->ref() : UiRef());
    QStringList options;
    for (const QJsonValue& option : object.value("options").toArray())
        options.append(option.toString());
    dropdown.AddOptions(options);
    dropdown.SetValue(static_cast<int>(JsonNumber::Or(object.value("value"), 0, -1, 1e6)));
    dropdown.SetInteractable(BoolOr(object.value("interactable"), dropdown.interactable()));
}

void ApplyInputField(UiElement& element, const QJsonObject& object) {
    InputField& field = element.AddInputField();
    field.SetText(StringOr(object.value("text"), field.text()));
    field.SetPlaceholder(StringOr(object.value("placeholder"), field.placeholder()));
    field.SetMultiLine(BoolOr(object.value("multiLine"), field.multiLine()));
    field.SetContent(EnumOr(object.value("content"), {"standard", "integer"}, field.content()));
    field.SetFontSize(NumberOr(object.value("fontSize"), field.fontSize(), 0, 1e3));
    field.SetInteractable(BoolOr(object.value("interactable"), field.interactable()));
}

UiRef RefAt(UiElement& element, const QString& path) {
    UiElement* found = element.Find(path);
    return found ? found->ref() : UiRef();
}

void ApplyScrollView(UiElement& element, const QJsonObject& object) {
    ScrollView& view = element.AddScrollView();
    view.SetViewport(RefAt(element, StringOr(object.value("viewport"), "Viewport")));
    view.SetContent(RefAt(element, StringOr(object.value("content"), "Viewport/Content")));
}

void ApplyLayout(UiElement& element, const QJsonObject& object) {
    LayoutGroup& layout = element.AddLayoutGroup();
    layout.SetKind(EnumOr(object.value("kind"), {"vertical", "grid"}, layout.kind()));
    layout.SetSpacing(NumberOr(object.value("spacing"), layout.spacing(), -1e4, 1e4));
    layout.SetPadding(NumberOr(object.value("padding"), layout.padding(), -1e4, 1e4));
    layout.SetCellSize(SizeOr(object.value("cell"), layout.cellSize()));
}

struct PendingGroup {
    UiRef toggle;
    QString groupPath;
};

void ApplyWidget(UiElement& element, const QJsonObject& object, const char* key,
                 void (*apply)(UiElement&, const QJsonObject&)) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isObject())
        apply(element, value.toObject());
}

UiElement* Build(Ui& ui, const QJsonObject& object, UiElement* parent,
                 std::vector<PendingGroup>& groups) {
    UiElement* element = ui.CreateElement(StringOr(object.value("name"), QString()), parent);
    element->SetActive(BoolOr(object.value("active"), true));
    SetRect(*element, object);
    ApplyWidget(*element, object, "image", ApplyImage);
    ApplyWidget(*element, object, "text", ApplyText);
    ApplyWidget(*element, object, "button", ApplyButton);
    ApplyWidget(*element, object, "toggle", ApplyToggle);
    ApplyWidget(*element, object, "inputField", ApplyInputField);
    ApplyWidget(*element, object, "layout", ApplyLayout);
    if (object.value("toggleGroup").isObject())
        element->AddToggleGroup();
    const QString group = object.value("toggle").toObject().value("group").toString();
    if (element->toggle() && !group.isEmpty())
        groups.push_back({element->ref(), group});
    for (const QJsonValue& child : object.value("children").toArray()) {
        if (child.isObject())
            Build(ui, child.toObject(), element, groups);
    }
    ApplyWidget(*element, object, "dropdown", ApplyDropdown);
    ApplyWidget(*element, object, "scrollView", ApplyScrollView);
    return element;
}

} // namespace

Ui::Ui(const QSizeF& referenceResolution)
    : reference_(referenceResolution.isEmpty() ? kDefaultReference : referenceResolution),
      screen_(reference_.toSize()) {
    canvas_ = std::shared_ptr<UiElement>(new UiElement(this, QStringLiteral("Canvas")));
}

// The elements go first, while the Ui they report to is still whole.
Ui::~Ui() {
    canvas_.reset();
}

UiElement* Ui::CreateElement(const QString& name, UiElement* parent) {
    UiElement* target = parent ? parent : canvas();
    std::shared_ptr<UiElement> element(new UiElement(target->ui(), name));
    UiElement* created = element.get();
    created->AttachTo(target, std::move(element));
    return created;
}

UiElement* Ui::Find(const QString& path) const {
    const QStringList segments = path.split('/', Qt::SkipEmptyParts);
    return segments.isEmpty() ? nullptr : FindFirst(canvas(), segments);
}

UiRef Ui::FindRef(const QString& path) const {
    UiElement* element = Find(path);
    return element ? element->ref() : UiRef();
}

UiElement* Ui::FindFirst(UiElement* root, const QStringList& segments) {
    for (const auto& child : root->children_) {
        if (child->PathEndsWith(segments))
            return child.get();
        if (UiElement* found = FindFirst(child.get(), segments))
            return found;
    }
    return nullptr;
}

// Group paths are resolved once the whole tree exists, so a toggle may name a group that
// comes after it.
UiElement* Ui::Instantiate(const QJsonObject& element, UiElement* parent) {
    std::vector<PendingGroup> groups;
    UiElement* root = Build(*this, element, parent, groups);
    for (const PendingGroup& pending : groups) {
        UiElement* toggle = pending.toggle.get();
        UiElement* group = Find(pending.groupPath);
        if (toggle && group && group->toggleGroup())
            toggle->toggle()->SetGroup(group->toggleGroup());
    }
    return root;
}

void Ui::ApplyRect(UiElement& element, const QJsonObject& rect) {
    SetRect(element, rect);
}

void Ui::SetScreenSize(const QSize& pixels) {
    if (pixels.isEmpty() || pixels == screen_)
        return;
    screen_ = pixels;
    canvas_->Changed();
    MarkLayoutDirty();
}

void Ui::SetDpi(float dpi) {
    if (dpi <= 0 || dpi == dpi_)
        return;
    dpi_ = dpi;
    canvas_->Changed();
    MarkLayoutDirty();
}

void Ui::SetUnitDp(float dp) {
    if (dp < 0 || dp == unitDp_)
        return;
    unitDp_ = dp;
    canvas_->Changed();
    MarkLayoutDirty();
}

float Ui::scale() const {
    const auto fit = static_cast<float>(
        std::min(screen_.width() / reference_.width(), screen_.height() / reference_.height()));
    return std::max(fit, unitDp_ * dpi_ / 160);
}

UiElement* Ui::ElementAt(const QPointF& pixel) const {
    UiElement* topmost = nullptr;
    FindTopmost(canvas(), pixel, &topmost);
    return topmost;
}

void Ui::QueueDestroy(UiElement* element) {
    if (!element || element == canvas() || element->destroyPending_)
        return;
    element->destroyPending_ = true;
    destroyQueue_.push_back(element->weak_from_this());
}

void Ui::ProcessDestroyQueue() {
    const auto queue = std::exchange(destroyQueue_, {});
    for (const auto& queued : queue) {
        const std::shared_ptr<UiElement> element = queued.lock();
        if (!element || !element->parent_)
            continue;
        std::shared_ptr<UiElement> owned;
        element->DetachFromParent(&owned);
    }
}

// Widths flow down from the outer groups and heights up from the inner ones, so one pass
// each way settles nested groups.
void Ui::ApplyLayouts() {
    if (!layoutDirty_)
        return;
    ApplyLayoutsBelow(canvas(), true);
    ApplyLayoutsBelow(canvas(), false);
    layoutDirty_ = false;
}

void Ui::ApplyLayoutsBelow(UiElement* element, bool outerFirst) {
    LayoutGroup* layout = element->layoutGroup();
    if (layout && outerFirst)
        layout->Apply();
    for (const auto& child : element->children_)
        ApplyLayoutsBelow(child.get(), outerFirst);
    if (layout && !outerFirst)
        layout->Apply();
}

} // namespace platform
