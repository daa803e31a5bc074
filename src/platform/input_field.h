#pragma once

#include "signal.h"
#include "ui_widget.h"

#include <QString>

namespace platform {

class InputField : public UiWidget {
public:
    enum class Content { Standard, Integer };

    using UiWidget::UiWidget;

    Signal<QString> onValueChanged;
    // A user's edit that would have made the text longer than maxLength; the text stays.
    Signal<> onRefused;

    const QString& text() const { return text_; }
    // Set by code: no event.
    void SetText(const QString& text);
    // A user's edit (typing, IME, paste): fires onValueChanged when the text changes. One
    // past maxLength is refused whole (onRefused), yet taken as delivered.
    bool UserEdit(const QString& text);
    // 0: no bound.
    qsizetype maxLength() const { return maxLength_; }
    void SetMaxLength(qsizetype maxLength);
    bool multiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine);
    Content content() const { return content_; }
    void SetContent(Content content);
    const QString& placeholder() const { return placeholder_; }
    void SetPlaceholder(const QString& placeholder);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Marks a text that the field's reader cannot take; it stays as typed.
    bool invalid() const { return invalid_; }
    void SetInvalid(bool invalid);

private:
    QString text_;
    QString placeholder_;
    bool multiLine_ = false;
    Content content_ = Content::Standard;
    float fontSize_ = 24;
    bool interactable_ = true;
    bool invalid_ = false;
    qsizetype maxLength_ = 0;
};

} // namespace platform
