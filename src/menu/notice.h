#pragma once

#include "platform/ui_ref.h"

#include <QString>

namespace platform {
class Ui;
}

// A short message in the screen's hidden text element "Message": shown for a few seconds,
// then hidden again. It never blocks: the screen goes on taking input meanwhile.
class Notice {
public:
    static constexpr float ShownSeconds = 4;

    void Find(const platform::Ui& ui);
    void Show(const QString& text);
    // Counts the shown time down; call every frame.
    void Update(float dt);

private:
    platform::UiRef message_;
    float remaining_ = 0;
};
