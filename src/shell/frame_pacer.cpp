#include "shell/frame_pacer.h"

#include <QQuickWindow>
#include <QScreen>

FramePacer::FramePacer(QQuickWindow* window) : QObject(window) {
    const qreal rate = window->screen() ? window->screen()->refreshRate() : 60;
    interval_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1 / (rate >= 20 ? rate : 60)));
    // On the render thread, after its swap; made after the window's other watchers of
    // the swap, so that they see it when it happened.
    connect(window, &QQuickWindow::frameSwapped, this, &FramePacer::Swapped, Qt::DirectConnection);
    // Only the frames that take the program's state in synchronise: an animation's do not.
    connect(
        window, &QQuickWindow::beforeSynchronizing, this,
        [this] { syncedAt_ = std::chrono::steady_clock::now(); }, Qt::DirectConnection);
}

void FramePacer::OwnFrame() {
    {
        // Under the lock, so that a wait about to begin sees the new time.
        std::lock_guard<std::mutex> lock(waitLock_);
        ownAt_ = std::chrono::steady_clock::now().time_since_epoch().count();
    }
    asked_.notify_all();
}

void FramePacer::Swapped() {
    const auto now = std::chrono::steady_clock::now();
    const auto askedAt = ownAt_.load();
    const std::chrono::steady_clock::time_point ownAt{std::chrono::steady_clock::duration(askedAt)};
    // Asked for after the last synchronisation: the program's frame is still to be drawn,
    // and the next frame is the one to take it in.
    const bool waiting = ownAt > syncedAt_;
    if (waiting || now - last_ >= interval_) {
        last_ = now;
        return;
    }
    last_ += interval_;
    std::unique_lock<std::mutex> lock(waitLock_);
    asked_.wait_until(lock, last_, [this, askedAt] { return ownAt_.load() != askedAt; });
}
