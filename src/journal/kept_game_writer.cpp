/*
 * Passes the latest state from the making thread to a writer thread and brings the outcome back.
 * PutSoon() leaves the parts in pending_ under a rising number, Run() takes them out and writes
 * them with the mutex released, and the outcome returns through Tell() with that number. The mutex
 * guards what both threads touch, and changed_ signals both ways: work for the writer, and a
 * finished write for Flush() and Discard().
 */
#include "journal/kept_game_writer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSaveFile>
#include <utility>

namespace {

bool WriteAll(QSaveFile& file, const QByteArray& bytes) {
    return file.write(bytes) == bytes.size();
}

} // namespace

KeptGameWriter::KeptGameWriter(Outcome outcome) : outcome_(std::move(outcome)) {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, &receiver_, [this] { Flush(); });
        if (auto* gui = qobject_cast<QGuiApplication*>(app))
            QObject::connect(gui, &QGuiApplication::applicationStateChanged, &receiver_,
                             [this](Qt::ApplicationState state) {
                                 if (state == Qt::ApplicationSuspended ||
                                     state == Qt::ApplicationHidden)
                                     Flush();
                             });
    }
    // Started last, when every member that Run() uses has been built.
    thread_ = std::thread([this] { Run(); });
}

KeptGameWriter::~KeptGameWriter() {
    {
        // Set under the lock, so that Run() cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void KeptGameWriter::Put(Parts parts) {
    PutSoon(std::move(parts));
    Wake();
}

void KeptGameWriter::PutSoon(Parts parts) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(parts);
        pendingNumber_ = ++put_;
    }
    unwoken_ = true;
    // One queued wake serves all the calls made before it runs. Without an application nothing is
    // queued, and Wake() or Flush() has to follow.
    if (!wakeQueued_ && QCoreApplication::instance()) {
        wakeQueued_ = true;
        QMetaObject::invokeMethod(
            &receiver_,
            [this] {
                wakeQueued_ = false;
                Wake();
            },
            Qt::QueuedConnection);
    }
}

void KeptGameWriter::Wake() {
    if (!std::exchange(unwoken_, false))
        return;
    changed_.notify_all();
}

void KeptGameWriter::Flush() {
    // Without this the wait below could hang on parts the writer was never woken for.
    Wake();
    std::uint64_t number = 0;
    bool saved = true;
    {
        std::unique_lock lock(mutex_);
        // pending_ is emptied before the write begins, so writing_ has to be tested as well.
        changed_.wait(lock, [this] { return !pending_ && !writing_; });
        number = written_;
        saved = lastSaved_;
    }
    // The writer's queued Tell() may arrive later with the same number and is then dropped.
    Tell(number, saved);
}

void KeptGameWriter::Discard() {
    unwoken_ = false;
    std::unique_lock lock(mutex_);
    pending_.reset();
    changed_.wait(lock, [this] { return !writing_; });
}

// What waits is still written when the writer stops, so an orderly end loses nothing.
void KeptGameWriter::Run() {
    for (;;) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_)
            return;
        const Parts parts = std::move(*pending_);
        const std::uint64_t number = pendingNumber_;
        pending_.reset();
        writing_ = true;
        // Released for the slow write, so that PutSoon() can hand over a newer state meanwhile.
        lock.unlock();
        const bool saved = Write(parts);
        lock.lock();
        writing_ = false;
        written_ = number;
        lastSaved_ = saved;
        lock.unlock();
        changed_.notify_all();
        QMetaObject::invokeMethod(
            &receiver_, [this, number, saved] { Tell(number, saved); }, Qt::QueuedConnection);
    }
}

void KeptGameWriter::Tell(std::uint64_t number, bool saved) {
    // Numbers start at 1, so a Flush() before any write brings 0 and tells nothing.
    if (number <= told_)
        return;
    told_ = number;
    if (outcome_)
        outcome_(saved);
}

// The whole file again each time, through a save file: a kill leaves the old file or the
// new one, never a part of either. Unbuffered, so that a short write (a full disk, the file
// size limit) shows at the write and the save file is never committed.
bool KeptGameWriter::Write(const Parts& parts) {
    QSaveFile file(parts.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, parts.header) ||
        !WriteAll(file, parts.setup))
        return false;
    for (const QByteArray& block : parts.body)
        if (!WriteAll(file, block))
            return false;
    return WriteAll(file, parts.position) && file.commit();
}
