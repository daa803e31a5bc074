/*
 * Forwards calls to an element through its weak handle, locking it first so that the element stays
 * alive until the call returns.
 */
#include "ui_ref.h"

#include "ui_element.h"

namespace platform {

void UiRef::SetActive(bool active) const {
    if (auto element = element_.lock())
        element->SetActive(active);
}

void UiRef::Destroy() const {
    if (auto element = element_.lock())
        element->Destroy();
}

void UiRef::SetScreenPosition(const QPointF& pixel) const {
    if (auto element = element_.lock())
        element->SetScreenPosition(pixel);
}

} // namespace platform
