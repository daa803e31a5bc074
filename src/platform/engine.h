#pragma once

#include "behaviour_factory.h"
#include "resources.h"
#include "screen.h"
#include "services.h"

#include <QPointF>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The platform as the table sees it: the running screen, the frame loop, user input and
// the services. There is one engine while the program runs; table code reaches it through
// Engine::Get().
class Engine {
public:
    Engine(Services& services, QString assetsDir);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    Services& services() const { return services_; }
    Resources& resources() { return resources_; }
    BehaviourFactory& behaviours() { return behaviours_; }

    Screen* screen() const { return screen_.get(); }
    Scene& scene() const { return *screen_->scene; }
    Ui& ui() const { return *screen_->ui; }
    int screenIndex() const { return screen_ ? screen_->index : -1; }

    // Discards the running screen (if any) and builds screen index at once.
    void LoadScreen(int index);
    // Asks for a switch at the end of the current frame.
    void RequestScreen(int index) { requestedScreen_ = index; }
    std::optional<int> requestedScreen() const { return requestedScreen_; }
    // Frames run by the current screen so far.
    int screenFrames() const { return screenFrames_; }

    QSize viewport() const { return viewport_; }
    void SetViewport(const QSize& pixels);
    // The screen's density in dots per inch; sizes on the screen follow it.
    float dpi() const { return dpi_; }
    void SetDpi(float dpi);
    // Counts the changes of the window's size or density, so that what is placed in
    // pixels can tell when to place itself again.
    int viewportSerial() const { return viewportSerial_; }

    // User input, delivered at the start of the next frame in the order it came.
    void Post(std::function<void()> event) { pending_.push_back(std::move(event)); }
    // A touch at a screen pixel (origin lower left): a UI element that takes touches
    // keeps it, otherwise it is cast into the scene.
    void PostTap(const QPointF& pixel);

    // One frame: input, Start() of new behaviours, Update(dt), queued destructions, then a
    // requested screen switch.
    void Frame(float dt);

private:
    void ApplyViewport();

    Services& services_;
    Resources resources_;
    BehaviourFactory behaviours_;
    std::unique_ptr<Screen> screen_;
    std::optional<int> requestedScreen_;
    int screenFrames_ = 0;
    QSize viewport_{1280, 720};
    float dpi_ = 96;
    int viewportSerial_ = 0;
    std::vector<std::function<void()>> pending_;
};

} // namespace platform
