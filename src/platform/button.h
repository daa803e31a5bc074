#pragma once

#include "signal.h"
#include "ui_widget.h"

namespace platform {

class Button : public UiWidget {
public:
    using UiWidget::UiWidget;

    Signal<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // A user's click: fires onClick only while the button is shown and interactable.
    // Returns whether it fired.
    bool Press();

private:
    bool interactable_ = true;
};

} // namespace platform
