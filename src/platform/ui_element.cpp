/*
 * Holds the tree of UI elements, with lookup by path, rectangles derived from anchors, and the
 * widgets an element carries. A parent owns its children through shared pointers; a child keeps a
 * plain pointer back and its own index, so edits of a child list must put the indices right again.
 * Setters that find a difference call Changed(), which raises the versions of the element and the
 * Ui and stamps the ancestors. Child list and activity changes also mark the layouts dirty.
 * Rectangles are not stored but computed from the parent's on request, up to the canvas, which
 * takes its size from the screen.
 */
#include "ui_element.h"

#include "button.h"
#include "dropdown.h"
#include "image.h"
#include "input_field.h"
#include "layout_group.h"
#include "scroll_view.h"
#include "text.h"
#include "toggle.h"
#include "toggle_group.h"
#include "ui.h"

#include <QHash>
#include <QStringTokenizer>
#include <algorithm>
#include <atomic>
#include <limits>

namespace platform {

namespace {

// Shared by the elements of all Ui trees. Relaxed order is enough because only uniqueness matters;
// the constructor adds 1, so the first serial is 1.
std::atomic<quint64> elementSerials{0};

} // namespace

UiElement::UiElement(Key, Ui* ui, const QString& name)
    : ui_(ui), serial_(elementSerials.fetch_add(1, std::memory_order_relaxed) + 1), name_(name),
      nameBits_(NameBits(name)), namesBelow_(nameBits_) {}

// Widgets go before the children (declaration order), so a toggle group dies before the
// toggles below it and unhooks them first.
UiElement::~UiElement() = default;

void UiElement::SetName(const QString& name) {
    if (name == name_)
        return;
    name_ = name;
    nameBits_ = NameBits(name);
    // Without this, a search that filters by the mask would pass over the subtree that now holds
    // the new name.
    MarkNames(nameBits_);
    Changed();
}

// Two six-bit slices of the hash pick the bit positions. A hash of 197 gives 5 (197 & 63) and 3
// (197 >> 6), so the mask is 40. Different names can share bits, so a match only means the name
// may be there.
quint64 UiElement::NameBits(QStringView name) {
    const size_t hash = qHash(name);
    return (quint64(1) << (hash & 63)) | (quint64(1) << ((hash >> 6) & 63));
}

// Every ancestor of an element holds the bits the element holds, so the climb ends at the
// first one that has them all.
void UiElement::MarkNames(quint64 bits) {
    for (UiElement* e = this; e && (e->namesBelow_ & bits) != bits; e = e->parent_)
        e->namesBelow_ |= bits;
}

QString UiElement::path() const {
    QStringList names;
    for (const UiElement* e = this; e->parent_; e = e->parent_)
        names.prepend(e->name_);
    return names.join('/');
}

void UiElement::SetParent(UiElement* parent, bool keepWorld) {
    UiElement* target = parent ? parent : ui_->canvas();
    // Refused without a word: moving the canvas, a move to the present parent, to another Ui, or
    // into the element's own subtree, which would close a cycle of owners and make the upward
    // walks endless.
    if (!parent_ || target == parent_ || target->ui_ != ui_ || IsSelfOrAncestorOf(target))
        return;
    // Must be read before the detach, since it is computed from the old parent.
    const QRectF rect = Rect();
    // The only owner the tree code holds between the detach and the attach, when no child list has
    // the element.
    std::shared_ptr<UiElement> self;
    DetachFromParent(&self);
    AttachTo(target, std::move(self));
    if (keepWorld)
        KeepRect(rect);
    // KeepRect() writes its fields directly, and the attach marks only the parent's side, so the
    // element's own version is raised here.
    Changed();
}

int UiElement::siblingIndex() const {
    return parent_ ? static_cast<int>(index_) : -1;
}

void UiElement::Renumber(size_t from) {
    for (size_t i = from; i < children_.size(); ++i)
        children_[i]->index_ = i;
}

void UiElement::SetSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    const int from = siblingIndex();
    // An index past either end is clamped to it. The upper bound is at least 0, because the list
    // contains this element.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to)
        return;
    const auto first = siblings.begin();
    // Rotating shifts the elements in between by one place. In A B C D, moving A to 2 gives B C A
    // D, and moving D to 1 gives A D B C.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    parent_->Renumber(size_t(std::min(from, to)));
    parent_->ChildrenChanged();
}

void UiElement::SetAsLastSibling() {
    if (parent_)
        SetSiblingIndex(parent_->childCount() - 1);
}

// For children A B C D and the argument {C, A, C}, rankOf becomes 1, none, 2, none and byRank
// none, 0, 2. B and D keep their order in front, then A and C follow, giving B D A C. Null entries
// are skipped.
void UiElement::PutLast(const std::vector<UiElement*>& children) {
    constexpr size_t none = std::numeric_limits<size_t>::max();
    // Each moved child ends up at the place of its last mention: byRank holds, for each
    // place in children that is a child's last, that child's present index.
    std::vector<size_t> rankOf(children_.size(), none);
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] && children[i]->parent_ == this)
            rankOf[children[i]->index_] = i;
    std::vector<size_t> byRank(children.size(), none);
    bool any = false;
    for (size_t index = 0; index < rankOf.size(); ++index) {
        if (rankOf[index] != none) {
            byRank[rankOf[index]] = index;
            any = true;
        }
    }
    if (!any)
        return;
    std::vector<std::shared_ptr<UiElement>> order;
    order.reserve(children_.size());
    for (size_t index = 0; index < children_.size(); ++index)
        if (rankOf[index] == none)
            order.push_back(std::move(children_[index]));
    for (const size_t index : byRank)
        if (index != none)
            order.push_back(std::move(children_[index]));
    children_ = std::move(order);
    bool moved = false;
    for (size_t i = 0; i < children_.size(); ++i) {
        // index_ still holds the old place here, so children that were already last in this order
        // cause no version change.
        moved = moved || children_[i]->index_ != i;
        children_[i]->index_ = i;
    }
    if (moved)
        ChildrenChanged();
}

// Empty parts are dropped, so "A//B/" reads as "A/B". The segments point into the caller's text,
// which must outlive them.
UiElement::Segments UiElement::Split(QStringView path) {
    Segments segments;
    for (const QStringView segment : QStringTokenizer(path, u'/', Qt::SkipEmptyParts))
        segments.append(segment);
    return segments;
}

UiElement* UiElement::Find(const QString& path) {
    const Segments segments = Split(path);
    // An empty path has to stop here, as FindBelow() would take "no segments left" as a match and
    // return this element.
    return segments.isEmpty() ? nullptr : FindBelow(segments, 0);
}

// Tries every child of a repeated name, so "A/B" finds the B under a later A too.
UiElement* UiElement::FindBelow(const Segments& segments, qsizetype at) {
    if (at == segments.size())
        return this;
    const int index = IndexSegment(segments[at]);
    // An index segment is never tried as a name, and an index past the end fails this branch
    // without looking at siblings.
    if (index >= 0)
        return index < childCount() ? children_[index]->FindBelow(segments, at + 1) : nullptr;
    for (const auto& child : children_) {
        if (child->name_ != segments[at])
            continue;
        if (UiElement* found = child->FindBelow(segments, at + 1))
            return found;
    }
    return nullptr;
}

// Compares from the last segment backwards while climbing, so "Menu/Row" fits any Row directly
// under a Menu. The canvas itself matches no segment.
bool UiElement::PathEndsWith(const Segments& segments) const {
    const UiElement* e = this;
    for (auto i = segments.size() - 1; i >= 0; --i, e = e->parent_) {
        if (!e->parent_)
            return false;
        const int index = IndexSegment(segments[i]);
        if (index < 0 && e->name_ != segments[i])
            return false;
        // A leading "#N" counts among the canvas's children only: "#1/Title" fits a Title under
        // the canvas's second child, but not one under the second child of a deeper element.
        if (index >= 0 && (e->siblingIndex() != index || (i == 0 && e->parent_->parent_)))
            return false;
    }
    return true;
}

// "#3" gives 3; "#", "#x" and "#-1" give -1 and are then compared as ordinary names.
int UiElement::IndexSegment(QStringView segment) {
    if (!segment.startsWith(u'#'))
        return -1;
    bool ok = false;
    const int index = segment.mid(1).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

bool UiElement::activeInHierarchy() const {
    for (const UiElement* e = this; e; e = e->parent_) {
        if (!e->active_)
            return false;
    }
    return true;
}

// Elements below keep their own flag and version, though their activeInHierarchy() may now differ;
// a watcher has to look at the ancestors too.
void UiElement::SetActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    Changed();
    ui_->MarkLayoutDirty();
}

void UiElement::Destroy() {
    ui_->QueueDestroy(this);
}

void UiElement::SetAnchors(const QPointF& min, const QPointF& max) {
    // Qt compares these points with a tolerance, so a difference at rounding level counts as no
    // change.
    if (min == anchorMin_ && max == anchorMax_)
        return;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void UiElement::SetPivot(const QPointF& pivot) {
    if (pivot == pivot_)
        return;
    pivot_ = pivot;
    Changed();
}

void UiElement::SetAnchoredPosition(const QPointF& position) {
    if (position == anchoredPosition_)
        return;
    anchoredPosition_ = position;
    Changed();
}

void UiElement::SetSizeDelta(const QSizeF& size) {
    if (size == sizeDelta_)
        return;
    sizeDelta_ = size;
    Changed();
    if (parent_ && parent_->layoutGroup_)
        ui_->MarkLayoutDirty();
}

// With default anchors, pivot and size under a 1280 x 720 canvas, the anchors shrink to the point
// (640, 360). A position of (10, 0) puts the pivot at (650, 360) and the rectangle at (600, 310),
// 100 by 100.
QRectF UiElement::Rect() const {
    if (!parent_) {
        const float scale = ui_->scale();
        const QSize screen = ui_->screenSize();
        return QRectF(0, 0, screen.width() / scale, screen.height() / scale);
    }
    const QRectF anchors = AnchorRect(ParentRect());
    const QSizeF size = anchors.size() + sizeDelta_;
    const QPointF pivotPoint = ReferencePoint(anchors) + anchoredPosition_;
    return QRectF(pivotPoint.x() - pivot_.x() * size.width(),
                  pivotPoint.y() - pivot_.y() * size.height(), size.width(), size.height());
}

QRectF UiElement::ScreenRect() const {
    const QRectF rect = Rect();
    const qreal scale = ui_->scale();
    return QRectF(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
}

void UiElement::SetScreenPosition(const QPointF& pixel) {
    if (!parent_)
        return;
    const QPointF target = pixel / ui_->scale();
    // Solves Rect()'s pivot equation for the position, so the anchors and size stay as they are.
    SetAnchoredPosition(target - ReferencePoint(AnchorRect(ParentRect())));
}

// An element carries at most one widget of a kind; adding it again returns the one it has.
template <class W> W& UiElement::AddWidget(std::unique_ptr<W>& slot) {
    if (!slot) {
        // The slot is still empty while the widget's constructor runs, so the element's accessor
        // returns null until it is done.
        slot = std::make_unique<W>(this);
        LookChanged();
    }
    return *slot;
}

Image& UiElement::AddImage() {
    return AddWidget(image_);
}
Text& UiElement::AddText() {
    return AddWidget(text_);
}
Button& UiElement::AddButton() {
    return AddWidget(button_);
}
Toggle& UiElement::AddToggle() {
    return AddWidget(toggle_);
}
ToggleGroup& UiElement::AddToggleGroup() {
    return AddWidget(toggleGroup_);
}
Dropdown& UiElement::AddDropdown() {
    return AddWidget(dropdown_);
}
InputField& UiElement::AddInputField() {
    return AddWidget(inputField_);
}
ScrollView& UiElement::AddScrollView() {
    return AddWidget(scrollView_);
}
LayoutGroup& UiElement::AddLayoutGroup() {
    return AddWidget(layoutGroup_);
}

QStringList UiElement::kinds() const {
    QStringList kinds;
    const auto add = [&kinds](bool present, const char* kind) {
        if (present)
            kinds.append(QLatin1String(kind));
    };
    add(image_ != nullptr, "Image");
    add(text_ != nullptr, "Text");
    add(button_ != nullptr, "Button");
    add(toggle_ != nullptr, "Toggle");
    add(toggleGroup_ != nullptr, "ToggleGroup");
    add(dropdown_ != nullptr, "Dropdown");
    add(inputField_ != nullptr, "InputField");
    add(scrollView_ != nullptr, "ScrollView");
    add(layoutGroup_ != nullptr, "Layout");
    return kinds;
}

bool UiElement::takesTouches() const {
    // Only the presence of a widget counts, not whether it is interactable, so a disabled button
    // still stops touches. Text, toggle groups and layout groups do not.
    const bool interactive = button_ || toggle_ || dropdown_ || inputField_ || scrollView_ ||
                             (image_ && image_->blocksTouches());
    return interactive && activeInHierarchy();
}

void UiElement::Changed() {
    ++version_;
    ui_->Changed();
    const quint64 stamp = ui_->SubtreeStamp();
    subtree_ = stamp;
    MarkChain(parent_, stamp);
}

quint64 UiElement::subtreeVersion() const {
    // Makes the next change take a new stamp. Otherwise it would reuse the one just handed out,
    // and the reader would see no difference.
    ui_->subtreeStampSeen_ = true;
    return subtree_;
}

// Every ancestor of an element that has the stamp has it too, so the climb ends at the
// first one that does: a burst of changes in one subtree costs little more than one.
void UiElement::MarkChain(UiElement* element, quint64 stamp) {
    for (; element && element->subtree_ != stamp; element = element->parent_)
        element->subtree_ = stamp;
}

void UiElement::LookChanged() {
    ++lookVersion_;
    Changed();
}

void UiElement::DetachFromParent(std::shared_ptr<UiElement>* keep) {
    auto& siblings = parent_->children_;
    const auto it = siblings.begin() + std::ptrdiff_t(index_);
    *keep = std::move(*it);
    siblings.erase(it);
    parent_->Renumber(index_);
    parent_->ChildrenChanged();
    // Cleared last, because the steps above still work through the parent. index_ is stale from
    // here until AttachTo() sets it.
    parent_ = nullptr;
}

// Nothing shifts, so the siblings' indices stay right and several can leave in a row. Until
// CloseGaps() runs, the parent's list holds nulls that Renumber() and the searches would
// dereference.
std::shared_ptr<UiElement> UiElement::LeaveGap() {
    std::shared_ptr<UiElement> self = std::move(parent_->children_[index_]);
    parent_->ChildrenChanged();
    parent_ = nullptr;
    return self;
}

void UiElement::CloseGaps() {
    std::erase(children_, nullptr);
    Renumber(0);
}

void UiElement::AttachTo(UiElement* parent, std::shared_ptr<UiElement> self) {
    index_ = parent->children_.size();
    parent->children_.push_back(std::move(self));
    parent_ = parent;
    // The whole subtree's bits go up, not just this element's name, so that the ancestors' masks
    // cover everything that came with it.
    parent->MarkNames(namesBelow_);
    parent->ChildrenChanged();
}

bool UiElement::IsSelfOrAncestorOf(const UiElement* element) const {
    for (const UiElement* e = element; e; e = e->parent_) {
        if (e == this)
            return true;
    }
    return false;
}

void UiElement::ChildrenChanged() {
    Changed();
    ui_->MarkLayoutDirty();
}

// Finds the anchors and position that put the element at rect under its current parent.
void UiElement::KeepRect(const QRectF& rect) {
    // Anchors and pivot are kept; only size delta and position change. A rectangle 200 wide under
    // anchors spanning 300 gets a size delta of -100.
    const QRectF anchors = AnchorRect(ParentRect());
    sizeDelta_ = rect.size() - anchors.size();
    const QPointF pivotPoint(rect.x() + pivot_.x() * rect.width(),
                             rect.y() + pivot_.y() * rect.height());
    anchoredPosition_ = pivotPoint - ReferencePoint(anchors);
}

// Needs a parent: Rect() and SetScreenPosition() check for one first, and KeepRect() runs after
// the attach.
QRectF UiElement::ParentRect() const {
    return parent_->Rect();
}

QRectF UiElement::AnchorRect(const QRectF& parentRect) const {
    const qreal left = parentRect.x() + anchorMin_.x() * parentRect.width();
    const qreal bottom = parentRect.y() + anchorMin_.y() * parentRect.height();
    const qreal right = parentRect.x() + anchorMax_.x() * parentRect.width();
    const qreal top = parentRect.y() + anchorMax_.y() * parentRect.height();
    // With y up, the lower edge goes in as the rectangle's y, so QRectF's own top() returns the
    // lower edge here.
    return QRectF(left, bottom, right - left, top - bottom);
}

QPointF UiElement::ReferencePoint(const QRectF& anchorRect) const {
    return QPointF(anchorRect.x() + pivot_.x() * anchorRect.width(),
                   anchorRect.y() + pivot_.y() * anchorRect.height());
}

} // namespace platform
