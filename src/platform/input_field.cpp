#include "input_field.h"

namespace platform {

namespace {

// What the field lets a user type: an integer field keeps digits and a leading minus,
// a single-line field has no line breaks.
QString Accepted(const QString& text, InputField::Content content, bool multiLine) {
    QString accepted;
    for (const QChar c : text) {
        if (!multiLine && (c == '\n' || c == '\r'))
            continue;
        if (content == InputField::Content::Integer && !c.isDigit() &&
            !(c == '-' && accepted.isEmpty()))
            continue;
        accepted.append(c);
    }
    return accepted;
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
    const QString accepted = Accepted(text, content_, multiLine_);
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

} // namespace platform
