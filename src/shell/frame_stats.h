#pragma once

#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QString>
#include <deque>
#include <vector>

class QQuickWindow;

// What --stats records for the measurement runs: when the window first showed a frame,
// how long each screen switch took to reach the screen, what every frame cost on the GUI
// thread and when it was shown, how the swapped frames followed each other, and the peak
// memory. Written as JSON at exit. The sync and swap signals come from the render thread,
// hence the lock.
class FrameStats : public QObject {
    Q_OBJECT
public:
    // mainStartNs: when main() began, to tell the program's own start-up from the rest.
    FrameStats(QQuickWindow* window, qint64 mainStartNs);

    // Around Shell::RunFrame: its start, the end of the engine tick, its end.
    void FrameStarted(int screen, quint64 serial);
    void TickDone();
    void FrameDone(int screen, quint64 serial, bool redraw);

    // The 3D view is made and has drawn every look once: the background work is done.
    void SceneReady();

    bool firstFrameShown() const;
    bool Write(const QString& file) const;

    // The time stamps are CLOCK_MONOTONIC, the clock a harness reads when it starts us.
    static qint64 MonotonicNs();

signals:
    // Queued to the GUI thread.
    void firstFrameSwapped();

private:
    struct Frame {
        qint64 startNs = 0;
        float runCpuMs = 0, tickCpuMs = 0, mirrorCpuMs = 0;
        // From the frame's start to the first swap that shows it; below zero: not drawn.
        float toSwapMs = -1;
    };
    struct Swap {
        qint64 ns = 0;
        float syncMs = 0, renderMs = 0;
    };
    // One screen from its building to the next switch.
    struct Visit {
        int screen = -1;
        quint64 serial = 0;
        std::vector<Frame> frames;
        std::vector<Swap> swaps;
    };
    struct Switch {
        int from = -1;
        int to = -1;
        qint64 startNs = 0;
        // The new screen's first frame; the switch is on screen once a swap shows it.
        qint64 firstFrame = -1;
        double ms = -1;
    };
    struct Unshown {
        qint64 frame;
        size_t visit;
        size_t index;
    };

    void Synchronizing();
    void Synchronized();
    void Swapped();
    size_t VisitFor(int screen, quint64 serial);
    static QJsonObject VisitJson(const Visit& visit);

    mutable QMutex mutex_;
    std::vector<Visit> visits_;
    std::vector<Switch> switches_;
    std::deque<Unshown> unshown_;
    qint64 frames_ = 0;
    qint64 startNs_ = 0, startCpuNs_ = 0, tickCpuNs_ = 0;
    quint64 startSerial_ = 0;
    size_t startVisit_ = 0;
    const qint64 mainStartNs_;
    qint64 firstFrameDoneNs_ = 0;
    qint64 firstSwapNs_ = 0;
    qint64 sceneReadyNs_ = 0;
    qint64 syncStartNs_ = 0, syncEndNs_ = 0;
    qint64 syncedFrames_ = 0;
    size_t syncedVisit_ = 0;
};
