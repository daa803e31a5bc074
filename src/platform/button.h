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
    // The screen's main action, drawn in the accent colour.
    bool accent() const { return accent_; }
    void SetAccent(bool accent);
    // A user's click: fires onClick only while the button is shown and interactable.
    // Returns whether it fired.
    bool Press();

private:
    bool interactable_ = true;
    bool accent_ = false;
};

} // namespace platform
