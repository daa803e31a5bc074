#pragma once

#include "platform/ui_element.h"
#include "script/script_driver.h"

#include <QPointF>

class QQuickItem;
class Shell;
class ShellServices;

// Runs scripts in the real window: every action is a real Qt input event at the place a
// user would touch (a click is a press and a release at the control's centre, a card touch
// one at the face's projected centre, typed text an input method commit).
class ShellDriver : public script::ScriptDriver {
public:
    ShellDriver(Shell& shell, const ShellServices& services);

    platform::Engine& engine() override;
    bool quitRequested() const override;

    void Click(const QString& path) override;
    void Toggle(const QString& path, bool on) override;
    void Choose(const QString& path, int index) override;
    void Type(const QString& path, const QString& text) override;
    void Touch(platform::Node& face) override;
    void Tap(const QPointF& pixel) override;
    void RunFrame(double dt) override;

private:
    QQuickItem& ItemAt(const QString& path, platform::UiElement& element);
    void ClickItem(QQuickItem& item);
    void ClickWindow(const QPointF& point);

    Shell& shell_;
    const ShellServices& services_;
};
