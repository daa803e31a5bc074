#include "platform/button.h"
#include "shell/frame_pacer.h"
#include "shell/shell_driver.h"
#include "window_fixture.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QScreen>
#include <atomic>

namespace {

const char* const screenJson = R"({
  "background": "#000000",
  "nodes": [
    {"name": "Main Camera", "position": [0, 10, -10], "rotation": [45, 0, 0],
     "camera": {"fieldOfView": 50, "near": 0.1, "far": 100}}
  ],
  "ui": [
    {"name": "Press", "anchor": [0.5, 0.5], "size": [300, 120], "button": {}, "text": {"text": "press"}}
  ]
})";

class FramePacerTest : public WindowFixture {};

// A press ripple animates by itself for a few tenths of a second. Under the virtual X server the
// swap does not wait for the display, so without pacing it draws as fast as the renderer
// runs; paced, the window swaps no more often than the display refreshes.
TEST_F(FramePacerTest, RippleSwapsAtMostAtTheDisplaysRate) {
    OpenScreen(screenJson, QSize(1280, 720));
    Frames(30);
    std::atomic<int> swaps = 0;
    QObject::connect(
        shell_->window(), &QQuickWindow::frameSwapped, shell_->window(), [&swaps] { ++swaps; },
        Qt::DirectConnection);
    const QPointF button = engine_->ui().Find("Press")->ScreenRect().center();
    ShellDriver driver(*shell_, *services_);
    driver.Tap(button);
    swaps = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double seconds = clock.elapsed() / 1000.0;
    const double rate = shell_->window()->screen()->refreshRate();
    std::fprintf(stderr, "%d swaps in %.3f s at %.0f Hz\n", int(swaps), seconds, rate);
    // A slow build (the sanitizers) draws few frames of the ripple; what it draws still
    // counts against the cap.
    EXPECT_GE(swaps, 1) << "nothing was drawn";
    EXPECT_LE(swaps, int(seconds * rate) + 2);
}

int Pacers(QQuickWindow* window) {
    int count = 0;
    for (QObject* child : window->children())
        count += dynamic_cast<FramePacer*>(child) != nullptr;
    return count;
}

// The first swap is watched through a queued call, and the window swaps again before it
// runs. A second pacer would hold every animation's frame by itself, deaf to the frames the
// program asks for, and the menu's follow-up work would run twice.
TEST_F(FramePacerTest, OnePacerThoughSwapsQueueUpBeforeTheFirstIsSeen) {
    OpenScreen(screenJson, QSize(1280, 720));
    emit shell_->window()->frameSwapped();
    Frames(3);
    EXPECT_EQ(Pacers(shell_->window()), 1);
}

} // namespace
