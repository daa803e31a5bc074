#include "toggle.h"

#include "toggle_group.h"

namespace platform {

Toggle::~Toggle() {
    if (group_)
        group_->Unregister(this);
}

// The group turns the others off first, so a listener of this toggle sees the group settled.
void Toggle::SetIsOn(bool on) {
    if (on == isOn_)
        return;
    isOn_ = on;
    Changed();
    if (on && group_)
        group_->NotifyOn(this);
    onValueChanged.Invoke(on);
}

bool Toggle::UserSet(bool on) {
    if (!Shown() || !interactable_)
        return false;
    SetIsOn(on);
    return true;
}

void Toggle::SetInteractable(bool interactable) {
    if (interactable == interactable_)
        return;
    interactable_ = interactable;
    Changed();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == group_)
        return;
    if (group)
        group->Register(this);
    else
        group_->Unregister(this);
    Changed();
}

} // namespace platform
