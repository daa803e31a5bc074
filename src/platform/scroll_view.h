#pragma once

#include "ui_ref.h"
#include "ui_widget.h"

namespace platform {

// A scrolling area: the viewport element clips, the content element moves under it.
// offset is how far the content is scrolled, in canvas units from its top.
class ScrollView : public UiWidget {
public:
    using UiWidget::UiWidget;

    const UiRef& viewport() const { return viewport_; }
    const UiRef& content() const { return content_; }
    void SetViewport(UiRef viewport);
    void SetContent(UiRef content);
    float offset() const { return offset_; }
    void SetOffset(float offset);

private:
    UiRef viewport_;
    UiRef content_;
    float offset_ = 0;
};

} // namespace platform
