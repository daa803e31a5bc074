#include "scroll_view.h"

#include "ui_element.h"

#include <algorithm>

namespace platform {

namespace {

// y is up, so the top edge is QRectF's bottom(); spelled out to avoid misreading.
qreal TopEdge(const QRectF& rect) {
    return rect.y() + rect.height();
}

} // namespace

void ScrollView::SetViewport(UiRef viewport) {
    if (viewport == viewport_)
        return;
    viewport_ = std::move(viewport);
    Changed();
}

void ScrollView::SetContent(UiRef content) {
    if (content == content_)
        return;
    content_ = std::move(content);
    Changed();
}

// The offset stays within what the content has to show, and the content's top is moved to
// that distance above the viewport's top.
void ScrollView::SetOffset(float offset) {
    UiElement* viewport = viewport_.get();
    UiElement* content = content_.get();
    float clamped = 0;
    if (viewport && content) {
        const qreal overflow = content->Rect().height() - viewport->Rect().height();
        clamped = std::clamp(offset, 0.0f, static_cast<float>(std::max(0.0, overflow)));
        const qreal shift = TopEdge(viewport->Rect()) + clamped - TopEdge(content->Rect());
        content->SetAnchoredPosition(content->anchoredPosition() + QPointF(0, shift));
    }
    if (clamped == offset_)
        return;
    offset_ = clamped;
    Changed();
}

} // namespace platform
