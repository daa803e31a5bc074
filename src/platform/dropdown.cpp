/*
 * Keeps the options, the chosen index and the caption in agreement: a change to one of them
 * rewrites the caption before Changed() is called. Clearing puts the index back to 0, so a list
 * filled afresh shows its first option until SetValue picks another.
 */
#include "dropdown.h"

#include "text.h"
#include "ui_element.h"

#include <algorithm>

namespace platform {

// Changing the options never fires: only a new choice is an event.
void Dropdown::ClearOptions() {
    if (options_.isEmpty() && value_ == 0)
        return;
    options_.clear();
    value_ = 0;
    RefreshCaption();
    Changed();
}

void Dropdown::AddOptions(const QStringList& options) {
    if (options.isEmpty())
        return;
    options_.append(options);
    RefreshCaption();
    Changed();
}

void Dropdown::SetValue(int value) {
    // The inner max keeps the upper bound at 0 for an empty list, since clamp needs low <= high.
    // With three options, 7 becomes 2 and -1 becomes 0.
    const int clamped = std::clamp(value, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    if (clamped == value_)
        return;
    value_ = clamped;
    RefreshCaption();
    Changed();
    onValueChanged.Invoke(value_);
}

bool Dropdown::UserChoose(int index) {
    if (!Shown() || !interactable_)
        return false;
    SetValue(index);
    return true;
}

void Dropdown::SetInteractable(bool interactable) {
    if (interactable == interactable_)
        return;
    interactable_ = interactable;
    Changed();
}

void Dropdown::SetCaption(UiRef caption) {
    if (caption == caption_)
        return;
    caption_ = std::move(caption);
    RefreshCaption();
    Changed();
}

QString Dropdown::shownText() const {
    // With no options value_ is 0, which is not below the size, so the text is empty.
    return value_ < options_.size() ? options_.at(value_) : QString();
}

// A caption without a Text gets one: the chosen option must always be readable.
void Dropdown::RefreshCaption() {
    if (UiElement* caption = caption_.get())
        caption->AddText().SetText(shownText());
}

} // namespace platform
