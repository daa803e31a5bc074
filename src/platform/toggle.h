#pragma once

#include "signal.h"
#include "ui_widget.h"

#include <cstddef>

namespace platform {

class ToggleGroup;

class Toggle : public UiWidget {
public:
    using UiWidget::UiWidget;
    ~Toggle() override;

    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Setting a new value fires onValueChanged; setting the same value does nothing.
    void SetIsOn(bool on);
    // A user's toggle: acts only while shown and interactable. Returns whether it acted.
    bool UserSet(bool on);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* group);

private:
    friend class ToggleGroup;
    bool isOn_ = false;
    bool interactable_ = true;
    ToggleGroup* group_ = nullptr;
    // Its place in the group's list.
    size_t groupIndex_ = 0;
};

} // namespace platform
