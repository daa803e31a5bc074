#include "layout_group.h"

#include "ui.h"
#include "ui_element.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

std::vector<UiElement*> ActiveChildren(const UiElement& element) {
    std::vector<UiElement*> children;
    for (int i = 0; i < element.childCount(); ++i) {
        if (element.child(i)->activeSelf())
            children.push_back(element.child(i));
    }
    return children;
}

// Places a child by its top left corner, given as an offset right and down from the
// parent's top left.
void PlaceAtTopLeft(UiElement& child, const QPointF& offset, const QSizeF& size) {
    child.SetAnchors(QPointF(0, 1), QPointF(0, 1));
    child.SetPivot(QPointF(0, 1));
    child.SetAnchoredPosition(QPointF(offset.x(), -offset.y()));
    child.SetSizeDelta(size);
}

} // namespace

// The Ui keeps its groups, so that laying them out does not walk the whole tree for them.
LayoutGroup::LayoutGroup(UiElement* element) : UiWidget(element) {
    element->ui()->AddLayout(this);
}

LayoutGroup::~LayoutGroup() {
    element()->ui()->RemoveLayout(this);
}

void LayoutGroup::SetKind(Kind kind) {
    if (kind == kind_)
        return;
    kind_ = kind;
    Changed();
}

void LayoutGroup::SetSpacing(float spacing) {
    if (spacing == spacing_)
        return;
    spacing_ = spacing;
    Changed();
}

void LayoutGroup::SetPadding(float padding) {
    if (padding == padding_)
        return;
    padding_ = padding;
    Changed();
}

void LayoutGroup::SetCellSize(const QSizeF& size) {
    if (size == cellSize_)
        return;
    cellSize_ = size;
    Changed();
}

void LayoutGroup::Apply() {
    UiElement& self = *element();
    const qreal width = self.Rect().width() - 2 * padding_;
    const std::vector<UiElement*> children = ActiveChildren(self);
    const qreal content =
        kind_ == Kind::Vertical ? StackVertically(children, width) : FillGrid(children, width);
    FitHeight(content + 2 * padding_);
}

qreal LayoutGroup::StackVertically(const std::vector<UiElement*>& children, qreal width) const {
    qreal y = 0;
    for (UiElement* child : children) {
        const qreal height = child->Rect().height();
        PlaceAtTopLeft(*child, QPointF(padding_, padding_ + y), QSizeF(width, height));
        y += height + spacing_;
    }
    return children.empty() ? 0 : y - spacing_;
}

// A row takes at least one cell, however narrow the element.
qreal LayoutGroup::FillGrid(const std::vector<UiElement*>& children, qreal width) const {
    qreal x = 0;
    qreal y = 0;
    for (UiElement* child : children) {
        if (x > 0 && x + cellSize_.width() > width) {
            x = 0;
            y += cellSize_.height() + spacing_;
        }
        PlaceAtTopLeft(*child, QPointF(padding_ + x, padding_ + y), cellSize_);
        x += cellSize_.width() + spacing_;
    }
    return children.empty() ? 0 : y + cellSize_.height();
}

// Grows or shrinks the element with its top edge where it is.
void LayoutGroup::FitHeight(qreal height) {
    UiElement& self = *element();
    const qreal change = height - self.Rect().height();
    if (change == 0)
        return;
    const QSizeF size = self.sizeDelta();
    self.SetSizeDelta(QSizeF(size.width(), size.height() + change));
    const QPointF position = self.anchoredPosition();
    self.SetAnchoredPosition(position - QPointF(0, (1 - self.pivot().y()) * change));
}

} // namespace platform
