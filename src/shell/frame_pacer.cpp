#include "shell/frame_pacer.h"

#include <QQuickWindow>
#include <QScreen>
#include <thread>

FramePacer::FramePacer(QQuickWindow* window) : QObject(window) {
    const qreal rate = window->screen() ? window->screen()->refreshRate() : 60;
    interval_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1 / (rate >= 20 ? rate : 60)));
    // On the render thread, after its swap; made after the window's other watchers of
    // the swap, so that they see it when it happened.
    connect(window, &QQuickWindow::frameSwapped, this, &FramePacer::Swapped, Qt::DirectConnection);
}

void FramePacer::OwnFrame() {
    ownAt_ = std::chrono::steady_clock::now().time_since_epoch().count();
}

void FramePacer::Swapped() {
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::steady_clock::time_point ownAt(
        std::chrono::steady_clock::duration(ownAt_.load()));
    if (now - ownAt < 3 * interval_ || now - last_ >= interval_) {
        last_ = now;
        return;
    }
    last_ += interval_;
    std::this_thread::sleep_until(last_);
}
