#pragma once

namespace platform {

class UiElement;

// Base of the widgets an element carries; a widget reports its changes to its element.
class UiWidget {
public:
    explicit UiWidget(UiElement* element) : element_(element) {}
    virtual ~UiWidget() = default;
    UiWidget(const UiWidget&) = delete;
    UiWidget& operator=(const UiWidget&) = delete;

    UiElement* element() const { return element_; }

protected:
    // Whether a user may act on the widget now: its element is shown.
    bool Shown() const;
    void Changed() const;

private:
    UiElement* element_;
};

} // namespace platform
