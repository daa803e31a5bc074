#include "ui.h"

#include "layout_group.h"
#include "scroll_view.h"
#include "ui_template.h"

#include <algorithm>
#include <unordered_set>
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

} // namespace

Ui::Ui(const QSizeF& referenceResolution)
    : reference_(referenceResolution.isEmpty() ? kDefaultReference : referenceResolution),
      screen_(reference_.toSize()) {
    canvas_ = std::make_shared<UiElement>(UiElement::Key(), this, QStringLiteral("Canvas"));
}

// The elements go first, while the Ui they report to is still whole.
Ui::~Ui() {
    canvas_.reset();
}

UiElement* Ui::CreateElement(const QString& name, UiElement* parent, int children) {
    UiElement* target = parent ? parent : canvas();
    // One allocation for the element and its count: a list of a thousand rows makes four
    // thousand of them at once.
    auto element = std::make_shared<UiElement>(UiElement::Key(), target->ui(), name);
    UiElement* created = element.get();
    created->children_.reserve(size_t(std::max(children, 0)));
    created->AttachTo(target, std::move(element));
    return created;
}

UiElement* Ui::Find(const QString& path) const {
    const UiElement::Segments segments = UiElement::Split(path);
    if (segments.isEmpty())
        return nullptr;
    const bool byName = UiElement::IndexSegment(segments.last()) < 0;
    return FindFirst(canvas(), segments, byName ? UiElement::NameBits(segments.last()) : 0);
}

UiRef Ui::FindRef(const QString& path) const {
    UiElement* element = Find(path);
    return element ? element->ref() : UiRef();
}

// A subtree without the bits of the last segment's name holds no element of that name.
UiElement* Ui::FindFirst(UiElement* root, const UiElement::Segments& segments, quint64 bits) {
    for (const auto& child : root->children_) {
        if ((child->namesBelow_ & bits) != bits)
            continue;
        if (child->PathEndsWith(segments))
            return child.get();
        if (UiElement* found = FindFirst(child.get(), segments, bits))
            return found;
    }
    return nullptr;
}

UiElement* Ui::Instantiate(const QJsonObject& element, UiElement* parent) {
    return UiTemplate(element).Instantiate(*this, parent);
}

void Ui::ApplyRect(UiElement& element, const QJsonObject& rect) {
    UiTemplate::ApplyRect(element, rect);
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

// Each element goes in the order queued, as it would one by one; the places they leave
// are closed once per parent afterwards, so a list of n rows comes down in n steps, not n².
void Ui::ProcessDestroyQueue() {
    const auto queue = std::exchange(destroyQueue_, {});
    std::vector<std::weak_ptr<UiElement>> parents;
    std::unordered_set<const UiElement*> seen;
    for (const auto& queued : queue) {
        std::shared_ptr<UiElement> element = queued.lock();
        if (!element || !element->parent_)
            continue;
        if (seen.insert(element->parent_).second)
            parents.push_back(element->parent_->weak_from_this());
        element->LeaveGap();
    }
    for (const auto& weak : parents)
        if (const std::shared_ptr<UiElement> parent = weak.lock())
            parent->CloseGaps();
}

// Widths flow down from the outer groups and heights up from the inner ones, so one pass
// each way settles nested groups. A group reads only its own rectangle and its children's,
// so outer before inner (by depth) orders the passes as a walk of the tree would, without
// walking the rows of a long list to find the groups.
void Ui::ApplyLayouts() {
    if (!layoutDirty_)
        return;
    std::vector<std::pair<int, LayoutGroup*>> groups;
    groups.reserve(layouts_.size());
    for (LayoutGroup* layout : layouts_)
        if (const int depth = DepthOf(layout->element()); depth >= 0)
            groups.emplace_back(depth, layout);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& group : groups)
        group.second->Apply();
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
        group->second->Apply();
    layoutDirty_ = false;
}

// The steps from the canvas down to the element, or -1 when it is not in the tree.
int Ui::DepthOf(const UiElement* element) const {
    int depth = 0;
    for (; element->parent_; element = element->parent_)
        ++depth;
    return element == canvas() ? depth : -1;
}

void Ui::AddLayout(LayoutGroup* layout) {
    layouts_.push_back(layout);
    MarkLayoutDirty();
}

void Ui::RemoveLayout(LayoutGroup* layout) {
    std::erase(layouts_, layout);
}

} // namespace platform
