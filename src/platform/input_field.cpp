#include "input_field.h"

namespace platform {

namespace {

// What a field holds after a user's edit, as a text field of the toolkit holds it: a
// single-line field has no line breaks, a multi-line one breaks lines with LF only. The
// integer kind only asks for a number keyboard; what reads as a number is the reader's call.
QString Accepted(const QString& text, bool multiLine) {
    if (multiLine) {
        QString normalised = text;
        return normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(u'\r', u'\n');
    }
    QString accepted = text;
    return accepted.remove(u'\n').remove(u'\r');
}

} // namespace

void InputField::SetText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    Changed();
}

bool InputField::UserEdit(const QString& text) {
    if (!Shown() || !interactable_)
        return false;
    const QString accepted = Accepted(text, multiLine_);
    if (maxLength_ > 0 && accepted.size() > maxLength_) {
        onRefused.Invoke();
        return true;
    }
    if (accepted == text_)
        return true;
    text_ = accepted;
    Changed();
    onValueChanged.Invoke(text_);
    return true;
}

void InputField::SetMultiLine(bool multiLine) {
    if (multiLine == multiLine_)
        return;
    multiLine_ = multiLine;
    Changed();
}

void InputField::SetContent(Content content) {
    if (content == content_)
        return;
    content_ = content;
    Changed();
}

void InputField::SetPlaceholder(const QString& placeholder) {
    if (placeholder == placeholder_)
        return;
    placeholder_ = placeholder;
    Changed();
}

void InputField::SetFontSize(float size) {
    if (size == fontSize_)
        return;
    fontSize_ = size;
    Changed();
}

void InputField::SetInteractable(bool interactable) {
    if (interactable == interactable_)
        return;
    interactable_ = interactable;
    Changed();
}

void InputField::SetMaxLength(qsizetype maxLength) {
    if (maxLength == maxLength_)
        return;
    maxLength_ = maxLength;
    Changed();
}

void InputField::SetInvalid(bool invalid) {
    if (invalid == invalid_)
        return;
    invalid_ = invalid;
    Changed();
}

} // namespace platform
