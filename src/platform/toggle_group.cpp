#include "toggle_group.h"

#include "toggle.h"

#include <algorithm>

namespace platform {

ToggleGroup::~ToggleGroup() {
    for (Toggle* toggle : toggles_)
        if (toggle)
            toggle->group_ = nullptr;
}

const std::vector<Toggle*>& ToggleGroup::toggles() const {
    CloseGaps();
    return toggles_;
}

void ToggleGroup::CloseGaps() const {
    if (gaps_ == 0)
        return;
    std::erase(toggles_, nullptr);
    for (size_t i = 0; i < toggles_.size(); ++i)
        toggles_[i]->groupIndex_ = i;
    gaps_ = 0;
}

// A toggle that joins while on is the one that stays on.
void ToggleGroup::Register(Toggle* toggle) {
    if (!toggle || toggle->group_ == this)
        return;
    if (toggle->group_)
        toggle->group_->Unregister(toggle);
    toggle->groupIndex_ = toggles_.size();
    toggles_.push_back(toggle);
    toggle->group_ = this;
    if (toggle->isOn())
        NotifyOn(toggle);
}

// A toggle is in the list exactly while its group is this one.
void ToggleGroup::Unregister(Toggle* toggle) {
    if (!toggle || toggle->group_ != this)
        return;
    toggles_[toggle->groupIndex_] = nullptr;
    toggle->group_ = nullptr;
    if (++gaps_ * 2 > toggles_.size())
        CloseGaps();
}

// Works on a copy: a listener of a toggle going off may change the group.
void ToggleGroup::NotifyOn(Toggle* toggle) {
    const auto members = toggles_;
    for (Toggle* other : members) {
        if (other && other != toggle && other->group_ == this)
            other->SetIsOn(false);
    }
}

} // namespace platform
