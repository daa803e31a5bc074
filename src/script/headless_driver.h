#pragma once

#include "script/script_driver.h"

namespace platform {
class HeadlessServices;
} // namespace platform

namespace script {

// Acts on the platform directly: the user actions are posted to the engine as the widgets'
// user calls, and the clock is the headless services' one.
class HeadlessDriver : public ScriptDriver {
public:
    HeadlessDriver(platform::Engine& engine, platform::HeadlessServices& services);

    platform::Engine& engine() override { return engine_; }
    bool quitRequested() const override;

    void Click(const QString& path) override;
    void Toggle(const QString& path, bool on) override;
    void Choose(const QString& path, int index) override;
    void Type(const QString& path, const QString& text) override;
    void Scroll(const QString& path, double dy) override;
    void Touch(platform::Node& face) override;
    void Tap(const QPointF& pixel) override;
    void Resize(const QSize& pixels) override;
    void Screenshot(const QString&) override {}

    void RunFrame(double dt) override;

private:
    platform::Engine& engine_;
    platform::HeadlessServices& services_;
};

} // namespace script
