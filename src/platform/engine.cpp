/*
 * Runs the current screen frame by frame and replaces it on request. Input waits in a queue until
 * the next Frame begins, and a requested switch waits until the frame ends, so a behaviour can ask
 * for another screen without being destroyed in the middle of its own call.
 */
#include "platform/engine.h"

#include "platform/button.h"
#include "platform/camera.h"
#include "platform/screen_loader.h"
#include "platform/toggle.h"

namespace platform {

namespace {
Engine* running = nullptr;
}

Engine::Engine(Services& services, QString assetsDir)
    : services_(services), resources_(std::move(assetsDir)) {
    Q_ASSERT(!running);
    running = this;
}

Engine::~Engine() {
    // Destroyed while Get() still answers, for anything in the screen that reaches the engine as
    // it goes.
    screen_.reset();
    running = nullptr;
}

Engine& Engine::Get() {
    Q_ASSERT(running);
    return *running;
}

bool Engine::Exists() {
    return running != nullptr;
}

void Engine::LoadScreen(int index) {
    // The old screen goes first, with every object of it, so nothing of it can reach
    // into the new one.
    pending_.clear();
    screen_.reset();
    // Cleared after the old screen is gone, so a request made during its destruction is dropped
    // too.
    requestedScreen_.reset();
    screenFrames_ = 0;
    screen_ = ScreenLoader(resources_, behaviours_).Load(index);
    ApplyViewport();
}

void Engine::SetViewport(const QSize& pixels) {
    if (pixels.isEmpty() || pixels == viewport_)
        return;
    viewport_ = pixels;
    ++viewportSerial_;
    ApplyViewport();
}

void Engine::SetDpi(float dpi) {
    if (dpi <= 0 || dpi == dpi_)
        return;
    dpi_ = dpi;
    ++viewportSerial_;
    ApplyViewport();
}

void Engine::ApplyViewport() {
    if (!screen_)
        return;
    screen_->ui->SetDpi(dpi_);
    screen_->ui->SetScreenSize(viewport_);
    if (Camera* camera = screen_->scene->mainCamera())
        camera->SetViewport(viewport_);
    // The layout is applied last, once the density, screen size and camera viewport are set.
    screen_->layout.Apply(*screen_);
}

void Engine::PostTap(const QPointF& pixel) {
    Post([this, pixel] {
        // Looked up when the event runs, so a tap meets the UI as earlier events left it. An
        // element found here keeps the tap even if it is neither button nor toggle.
        if (UiElement* element = ui().ElementAt(pixel)) {
            if (element->button())
                element->button()->Press();
            else if (element->toggle())
                element->toggle()->UserSet(!element->toggle()->isOn());
            return;
        }
        scene().TouchAt(pixel);
    });
}

void Engine::Frame(float dt) {
    // The queue is emptied before the events run, so one posted by an event waits for the next
    // frame and does not disturb this loop.
    const auto events = std::exchange(pending_, {});
    for (const auto& event : events)
        event();
    scene().StartNewBehaviours();
    scene().UpdateBehaviours(dt);
    scene().LateUpdateBehaviours();
    scene().ProcessDestroyQueue();
    ui().ProcessDestroyQueue();
    ui().ApplyLayouts();
    ++screenFrames_;
    if (requestedScreen_)
        LoadScreen(*requestedScreen_);
}

} // namespace platform
