/*
 * Collects timings from two threads and turns them into JSON. On the GUI thread FrameStarted,
 * TickDone and FrameDone bracket each frame, in that order, and file it under the current visit.
 * On the render thread the synchronisation notes how many frames are done, and the swap after it
 * settles the waiting frames and switches up to that number. Records refer to each other by frame
 * number and index, since the vectors they lie in grow. Write sums up each visit that had frames.
 */
#include "shell/frame_stats.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <sys/resource.h>
#include <time.h>

namespace {

// The key "over33" in Summary names this limit, so the two change together.
constexpr float kLateMs = 33.0f;

qint64 ClockNs(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// CPU time of the calling thread: two readings can only be subtracted when the same thread took
// both.
qint64 ThreadCpuNs() {
    return ClockNs(CLOCK_THREAD_CPUTIME_ID);
}

float Ms(qint64 ns) {
    return float(double(ns) / 1e6);
}

double Rounded(double value) {
    return std::round(value * 1000) / 1000;
}

// Nearest-rank percentiles, so that every figure is one that was measured.
QJsonObject Summary(std::vector<float> samples) {
    // Without samples the object holds the count alone, with no median or maximum.
    QJsonObject summary{{"count", qint64(samples.size())}};
    if (samples.empty())
        return summary;
    std::sort(samples.begin(), samples.end());
    // Of 10 samples the median is the 5th smallest (0.5 * 10) and p95 the 10th (9.5 rounded up).
    // The clamp keeps the rank within the samples, and the 1 taken off makes it an index.
    const auto rank = [&samples](double fraction) {
        const auto at = size_t(std::ceil(fraction * double(samples.size())));
        return Rounded(samples[std::clamp<size_t>(at, 1, samples.size()) - 1]);
    };
    summary["median"] = rank(0.5);
    summary["p95"] = rank(0.95);
    summary["max"] = Rounded(samples.back());
    // A sample of exactly 33 ms is not counted, as upper_bound stops at the first one above it.
    summary["over33"] =
        qint64(samples.end() - std::upper_bound(samples.begin(), samples.end(), kLateMs));
    return summary;
}

// Keeps the order of the rows, so the same index in each column of a list means the same frame or
// swap.
template <class T, class F> QJsonArray Column(const std::vector<T>& rows, F&& value) {
    QJsonArray column;
    for (const T& row : rows)
        column.append(value(row));
    return column;
}

} // namespace

FrameStats::FrameStats(QQuickWindow* window, qint64 mainStartNs) : mainStartNs_(mainStartNs) {
    // Direct: the render thread's own moments, not when the GUI thread hears of them.
    connect(window, &QQuickWindow::beforeSynchronizing, this, &FrameStats::Synchronizing,
            Qt::DirectConnection);
    connect(window, &QQuickWindow::afterSynchronizing, this, &FrameStats::Synchronized,
            Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, &FrameStats::Swapped, Qt::DirectConnection);
}

qint64 FrameStats::MonotonicNs() {
    return ClockNs(CLOCK_MONOTONIC);
}

// Call with the lock held. The serial alone decides, so coming back to a screen under a new serial
// opens a new visit. The result is an index because adding a visit can move the others.
size_t FrameStats::VisitFor(int screen, quint64 serial) {
    if (visits_.empty() || visits_.back().serial != serial) {
        visits_.emplace_back();
        visits_.back().screen = screen;
        visits_.back().serial = serial;
    }
    return visits_.size() - 1;
}

void FrameStats::FrameStarted(int screen, quint64 serial) {
    // Read before the lock, so that waiting for the render thread to release it does not make the
    // frame seem to start later.
    const qint64 now = MonotonicNs();
    QMutexLocker lock(&mutex_);
    startVisit_ = VisitFor(screen, serial);
    startSerial_ = serial;
    startNs_ = now;
    // Read last, so the bookkeeping above is not charged to the frame.
    startCpuNs_ = ThreadCpuNs();
}

void FrameStats::TickDone() {
    // Needs no lock: only the GUI thread's calls use this value. Without this call FrameDone would
    // split the frame at an earlier frame's reading.
    tickCpuNs_ = ThreadCpuNs();
}

void FrameStats::FrameDone(int screen, quint64 serial, bool redraw) {
    const qint64 endCpuNs = ThreadCpuNs();
    const qint64 now = MonotonicNs();
    QMutexLocker lock(&mutex_);
    // Numbered from 1, so a syncedFrames_ of 0 means that no frame has been taken in yet.
    const qint64 frame = ++frames_;
    if (frame == 1)
        firstFrameDoneNs_ = now;
    Visit& visit = visits_[startVisit_];
    // The whole, then its two parts: readings of 10, 13 and 18 ms give 8 for the run, 3 for the
    // tick and 5 for the mirror.
    visit.frames.push_back({startNs_, Ms(endCpuNs - startCpuNs_), Ms(tickCpuNs_ - startCpuNs_),
                            Ms(endCpuNs - tickCpuNs_)});
    // A frame that changed nothing to draw never waits for a swap, and its toSwapMs stays below
    // zero.
    if (redraw)
        unshown_.push_back({frame, startVisit_, visit.frames.size() - 1});
    // A switch asked for in this frame is carried out at its end; the new screen's first
    // frame is the next one.
    if (serial != startSerial_)
        switches_.push_back({visit.screen, screen, startNs_, frame + 1});
    // Opens the new screen's visit at once, so a synchronisation before its first frame already
    // counts towards it. This comes last because a new visit can move the vector that the
    // reference above points into.
    VisitFor(screen, serial);
}

void FrameStats::Synchronizing() {
    const qint64 now = MonotonicNs();
    QMutexLocker lock(&mutex_);
    syncStartNs_ = now;
}

void FrameStats::Synchronized() {
    const qint64 now = MonotonicNs();
    // The GUI thread waits while the scene is synchronised: the frames done so far are
    // the ones the coming swap shows.
    QMutexLocker lock(&mutex_);
    syncEndNs_ = now;
    syncedFrames_ = frames_;
    // With no visits yet the 0 is harmless: Swapped uses the index only once there is a visit.
    syncedVisit_ = visits_.empty() ? 0 : visits_.size() - 1;
}

void FrameStats::Swapped() {
    const qint64 now = MonotonicNs();
    QMutexLocker lock(&mutex_);
    const bool first = firstSwapNs_ == 0;
    if (first)
        firstSwapNs_ = now;
    // Goes to the visit that was synchronised, since the GUI thread may have opened another one
    // meanwhile. The render time runs up to the swap, so it includes any wait for the display.
    if (!visits_.empty())
        visits_[syncedVisit_].swaps.push_back(
            {now, Ms(syncEndNs_ - syncStartNs_), Ms(now - syncEndNs_)});
    // The queue is in frame order, so looking at the front is enough: with 7 frames synchronised,
    // 6 and 7 are settled by this swap and 8 stays.
    while (!unshown_.empty() && unshown_.front().frame <= syncedFrames_) {
        Frame& shown = visits_[unshown_.front().visit].frames[unshown_.front().index];
        shown.toSwapMs = Ms(now - shown.startNs);
        unshown_.pop_front();
    }
    // A switch asked for in frame 40 waits for frame 41; a swap that shows only frame 40 leaves it
    // open. Its time counts from the start of frame 40.
    for (Switch& change : switches_)
        if (change.ms < 0 && change.firstFrame <= syncedFrames_)
            change.ms = Ms(now - change.startNs);
    // Released before the signal, since a slot called directly could ask firstFrameShown, which
    // takes the same lock.
    lock.unlock();
    if (first)
        emit firstFrameSwapped();
}

void FrameStats::SceneReady() {
    const qint64 now = MonotonicNs();
    QMutexLocker lock(&mutex_);
    sceneReadyNs_ = now;
}

// The time is set before the signal goes out, so whoever connects first and then asks here cannot
// miss the first swap.
bool FrameStats::firstFrameShown() const {
    QMutexLocker lock(&mutex_);
    return firstSwapNs_ != 0;
}

// Takes no lock itself; Write holds it. Times in the lists count from the visit's first frame, so
// a swap that came before that frame has a negative one.
QJsonObject FrameStats::VisitJson(const Visit& visit) {
    const qint64 origin = visit.frames.empty() ? 0 : visit.frames.front().startNs;
    const auto since = [origin](qint64 ns) { return Rounded(Ms(ns - origin)); };
    std::vector<float> runCpu, tickCpu, mirrorCpu, frameInterval, toSwap, swapInterval, sync,
        render;
    for (size_t i = 0; i < visit.frames.size(); ++i) {
        const Frame& frame = visit.frames[i];
        runCpu.push_back(frame.runCpuMs);
        tickCpu.push_back(frame.tickCpuMs);
        mirrorCpu.push_back(frame.mirrorCpuMs);
        // The first frame has none before it in this visit, so n frames give n - 1 intervals.
        if (i > 0)
            frameInterval.push_back(Ms(frame.startNs - visit.frames[i - 1].startNs));
        if (frame.toSwapMs >= 0)
            toSwap.push_back(frame.toSwapMs);
    }
    for (size_t i = 0; i < visit.swaps.size(); ++i) {
        if (i > 0)
            swapInterval.push_back(Ms(visit.swaps[i].ns - visit.swaps[i - 1].ns));
        sync.push_back(visit.swaps[i].syncMs);
        render.push_back(visit.swaps[i].renderMs);
    }
    const size_t swaps = visit.swaps.size();
    // The rate counts the gaps, not the swaps: 61 swaps spread over one second make 60 per second.
    // Fewer than two swaps give null.
    const double swapSeconds =
        swaps > 1 ? double(visit.swaps.back().ns - visit.swaps.front().ns) / 1e9 : 0;
    const auto ms = [](float value) { return Rounded(value); };
    return QJsonObject{
        {"screen", visit.screen},
        {"startedNs", origin},
        {"frames", qint64(visit.frames.size())},
        {"swaps", qint64(swaps)},
        {"framesPerSecond",
         swapSeconds > 0 ? Rounded(double(swaps - 1) / swapSeconds) : QJsonValue()},
        {"runFrameCpuMs", Summary(runCpu)},
        {"tickCpuMs", Summary(tickCpu)},
        {"mirrorCpuMs", Summary(mirrorCpu)},
        {"frameIntervalMs", Summary(frameInterval)},
        {"frameToSwapMs", Summary(toSwap)},
        {"swapIntervalMs", Summary(swapInterval)},
        {"syncMs", Summary(sync)},
        {"renderMs", Summary(render)},
        {"frameList",
         QJsonObject{
             {"startMs", Column(visit.frames, [&](const Frame& f) { return since(f.startNs); })},
             {"runFrameCpuMs",
              Column(visit.frames, [&](const Frame& f) { return ms(f.runCpuMs); })},
             {"tickCpuMs", Column(visit.frames, [&](const Frame& f) { return ms(f.tickCpuMs); })},
             {"mirrorCpuMs",
              Column(visit.frames, [&](const Frame& f) { return ms(f.mirrorCpuMs); })},
             // null: the frame changed nothing to draw, or was never shown.
             {"toSwapMs", Column(visit.frames,
                                 [&](const Frame& f) {
                                     return f.toSwapMs < 0 ? QJsonValue() : ms(f.toSwapMs);
                                 })},
         }},
        {"swapList",
         QJsonObject{
             {"atMs", Column(visit.swaps, [&](const Swap& w) { return since(w.ns); })},
             {"syncMs", Column(visit.swaps, [&](const Swap& w) { return ms(w.syncMs); })},
             {"renderMs", Column(visit.swaps, [&](const Swap& w) { return ms(w.renderMs); })},
         }},
    };
}

bool FrameStats::Write(const QString& file) const {
    QMutexLocker lock(&mutex_);
    QJsonArray switches;
    for (const Switch& change : switches_)
        switches.append(QJsonObject{{"from", change.from},
                                    {"to", change.to},
                                    // Never shown: the program ended first.
                                    {"ms", change.ms < 0 ? QJsonValue() : Rounded(change.ms)}});
    QJsonArray screens;
    // A visit opened at the end of the last frame may have had no frame of its own; it is left
    // out.
    for (const Visit& visit : visits_)
        if (!visit.frames.empty())
            screens.append(VisitJson(visit));
    // On Linux ru_maxrss is in KiB already, and it is the peak of the whole process, not of this
    // moment.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const QJsonObject stats{
        {"mainStartedNs", mainStartNs_},
        {"firstFrameDoneNs", firstFrameDoneNs_},
        {"firstFrameSwappedNs", firstSwapNs_ ? QJsonValue(firstSwapNs_) : QJsonValue()},
        {"sceneReadyNs", sceneReadyNs_ ? QJsonValue(sceneReadyNs_) : QJsonValue()},
        {"switches", switches},
        {"screens", screens},
        {"peakResidentKiB", qint64(usage.ru_maxrss)},
    };
    QFile out(file);
    const QByteArray json = QJsonDocument(stats).toJson(QJsonDocument::Compact);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(json) == json.size();
}
