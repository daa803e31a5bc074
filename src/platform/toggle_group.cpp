#include "toggle_group.h"

#include "toggle.h"

#include <algorithm>

namespace platform {

ToggleGroup::~ToggleGroup() {
    for (Toggle* toggle : toggles_)
        toggle->group_ = nullptr;
}

// A toggle that joins while on is the one that stays on.
void ToggleGroup::Register(Toggle* toggle) {
    if (!toggle || toggle->group_ == this)
        return;
    if (toggle->group_)
        toggle->group_->Unregister(toggle);
    toggles_.push_back(toggle);
    toggle->group_ = this;
    if (toggle->isOn())
        NotifyOn(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    const auto it = std::find(toggles_.begin(), toggles_.end(), toggle);
    if (it == toggles_.end())
        return;
    toggles_.erase(it);
    toggle->group_ = nullptr;
}

// Works on a copy: a listener of a toggle going off may change the group.
void ToggleGroup::NotifyOn(Toggle* toggle) {
    const auto members = toggles_;
    for (Toggle* other : members) {
        if (other != toggle && other->group_ == this)
            other->SetIsOn(false);
    }
}

} // namespace platform
