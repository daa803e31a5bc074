#pragma once

#include "ui_widget.h"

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
    const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    std::vector<Toggle*> toggles_;
};

} // namespace platform
