#pragma once

#include <QPointF>
#include <memory>

namespace platform {

class UiElement;

// Weak handle to a UI element; empty once the element is gone, and calls through an empty
// handle do nothing.
class UiRef {
public:
    UiRef() = default;
    explicit UiRef(std::weak_ptr<UiElement> element) : element_(std::move(element)) {}

    UiElement* get() const { return element_.lock().get(); }
    explicit operator bool() const { return !element_.expired(); }
    bool operator==(const UiRef& other) const { return get() == other.get(); }

    void SetActive(bool active) const;
    void Destroy() const;
    void SetScreenPosition(const QPointF& pixel) const;

private:
    std::weak_ptr<UiElement> element_;
};

} // namespace platform
