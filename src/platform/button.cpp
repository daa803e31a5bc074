#include "button.h"

namespace platform {

void Button::SetInteractable(bool interactable) {
    if (interactable == interactable_)
        return;
    interactable_ = interactable;
    Changed();
}

bool Button::Press() {
    if (!Shown() || !interactable_)
        return false;
    onClick.Invoke();
    return true;
}

} // namespace platform
