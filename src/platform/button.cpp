/*
 * Keeps a button's two flags, calling Changed() only when one really changes, and turns a user's
 * press into onClick.
 */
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

void Button::SetAccent(bool accent) {
    if (accent == accent_)
        return;
    accent_ = accent;
    Changed();
}

} // namespace platform
