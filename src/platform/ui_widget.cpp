/*
 * Passes a widget's shown state and change reports through to its element.
 */
#include "ui_widget.h"

#include "ui_element.h"

namespace platform {

bool UiWidget::Shown() const {
    return element_->activeInHierarchy();
}

void UiWidget::Changed() const {
    element_->LookChanged();
}

} // namespace platform
