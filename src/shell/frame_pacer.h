#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class QQuickWindow;

// Holds the window's frames to the display's rate. Where the swap does not wait for the
// display (no vertical sync, as under a virtual X server), an animation such as a press
// ripple would otherwise draw as fast as the renderer runs, twice the frames the display
// can show. After such a frame that came before the display's interval since the last
// swap was over, the render thread waits out the rest of it, as a swap that waits for the
// display does; where the swap waits, it never has to.
class FramePacer : public QObject {
public:
    explicit FramePacer(QQuickWindow* window);

    // The program asked for the next frame: it shows as soon as it can, and so does every
    // frame while the program keeps asking. Only the frames the window's own animations ask
    // for after the program's frame was taken in are held back; a wait under way for one of
    // them ends, since the program's frame is synchronised only once the render thread is free.
    void OwnFrame();

private:
    void Swapped();

    std::chrono::steady_clock::duration interval_;
    // When the program last asked, in steady clock ticks.
    std::atomic<std::chrono::steady_clock::rep> ownAt_ = 0;
    std::mutex waitLock_;
    std::condition_variable asked_;
    // Written and read on the render thread only: where the pacing stands, and when the
    // program's state was last taken in.
    std::chrono::steady_clock::time_point last_;
    std::chrono::steady_clock::time_point syncedAt_;
};
