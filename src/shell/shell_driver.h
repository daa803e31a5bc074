#pragma once

#include "platform/ui_element.h"
#include "script/script_driver.h"

#include <QElapsedTimer>
#include <QPointF>

class QQuickItem;
class Shell;
class ShellServices;

// Runs scripts in the real window: every action is a real Qt input event at the place a
// user would touch (a click is a press and a release at the control's centre, a card touch
// one at the face's projected centre, typed text an input method commit).
class ShellDriver : public script::ScriptDriver {
public:
    // How the frames follow each other: as fast as they run (the script sets the pace), or
    // at the window's own tick, so that each one is a real frame of the window as a user
    // would see it. The script's clock is the same either way.
    enum class Pace { Script, Tick };

    ShellDriver(Shell& shell, const ShellServices& services, Pace pace = Pace::Script);

    platform::Engine& engine() override;
    bool quitRequested() const override;

    void Click(const QString& path) override;
    void Toggle(const QString& path, bool on) override;
    void Choose(const QString& path, int index) override;
    void Type(const QString& path, const QString& text) override;
    void Scroll(const QString& path, double dy) override;
    void Touch(platform::Node& face) override;
    void Tap(const QPointF& pixel) override;
    void Resize(const QSize& pixels) override;
    void Screenshot(const QString& file) override;
    void RunFrame(double dt) override;

private:
    QQuickItem& ItemAt(const QString& path, platform::UiElement& element);
    void ClickItem(QQuickItem& item);
    void ClickWindow(const QPointF& point);
    void AwaitTick();

    Shell& shell_;
    const ShellServices& services_;
    const Pace pace_;
    QElapsedTimer sinceStart_;
    qint64 dueNs_ = 0;
};
