/*
 * Shows one text in the "Message" element and hides it once the frame times given to Update add up
 * to ShownSeconds; without that element, Show does nothing.
 */
#include "menu/notice.h"

#include "platform/text.h"
#include "platform/ui.h"

void Notice::Find(const platform::Ui& ui) {
    platform::UiElement* message = ui.Find(QStringLiteral("Message"));
    message_ = message ? message->ref() : platform::UiRef();
}

void Notice::Show(const QString& text) {
    platform::UiElement* message = message_.get();
    if (!message)
        return;
    message->AddText().SetText(text);
    message->SetActive(true);
    // A new message gets the full time, whatever was left of the last.
    remaining_ = ShownSeconds;
}

void Notice::Update(float dt) {
    if (remaining_ <= 0)
        return;
    remaining_ -= dt;
    if (remaining_ <= 0)
        message_.SetActive(false);
}
