#pragma once

#include "ui_widget.h"

#include <cstddef>
#include <vector>

namespace platform {

class Toggle;

// Keeps at most one of its toggles on: a member turning on turns the others off.
class ToggleGroup : public UiWidget {
public:
    using UiWidget::UiWidget;
    ~ToggleGroup() override;

    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyOn(Toggle* toggle);
    const std::vector<Toggle*>& toggles() const;

private:
    // A toggle that leaves leaves a gap, closed once gaps are half the list: a list of a
    // thousand rows taken down toggle by toggle costs a thousand steps, not a million.
    void CloseGaps() const;

    mutable std::vector<Toggle*> toggles_;
    mutable size_t gaps_ = 0;
};

} // namespace platform
