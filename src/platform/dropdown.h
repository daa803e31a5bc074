#pragma once

#include "signal.h"
#include "ui_ref.h"
#include "ui_widget.h"

#include <QStringList>

namespace platform {

// A drop-down list. Its caption is the Text of a child element (conventionally "Label")
// that always shows the chosen option.
class Dropdown : public UiWidget {
public:
    using UiWidget::UiWidget;

    Signal<int> onValueChanged;

    const QStringList& options() const { return options_; }
    void ClearOptions();
    void AddOptions(const QStringList& options);
    int value() const { return value_; }
    // A new value (clamped to the options) fires onValueChanged.
    void SetValue(int value);
    // A user's choice: acts only while shown and interactable.
    bool UserChoose(int index);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    void SetCaption(UiRef caption);
    const UiRef& caption() const { return caption_; }
    QString shownText() const;

private:
    void RefreshCaption();

    QStringList options_;
    int value_ = 0;
    bool interactable_ = true;
    UiRef caption_;
};

} // namespace platform
