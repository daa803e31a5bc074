#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Writes the kept game's file on a thread of its own, so that a step never waits for the
// disk. Only the latest state handed over is written: one that comes while a write runs
// replaces the one waiting, so the work never piles up. Whatever waits is written before
// the writer goes, before the app quits and when it is suspended or hidden (a phone may end
// a suspended app without a word).
class KeptGameWriter {
public:
    // The file's parts in order; implicitly shared, so handing them over copies nothing.
    // The body comes in blocks, so that the next step, added while this is written, copies
    // at most the last block and not the whole game.
    struct Parts {
        QString path;
        QByteArray header;
        QByteArray setup;
        QList<QByteArray> body;
        QByteArray position;
    };
    // Told on the thread that made the writer whether the latest write went through.
    using Outcome = std::function<void(bool saved)>;

    explicit KeptGameWriter(Outcome outcome);
    ~KeptGameWriter();
    KeptGameWriter(const KeptGameWriter&) = delete;
    KeptGameWriter& operator=(const KeptGameWriter&) = delete;

    void Put(Parts parts);
    // Put(), the writer woken only once the making thread's event loop runs again (after the
    // frame under way), at Wake() or at Flush(), whichever comes first: waking a thread costs
    // the frame more than all the rest of a save.
    void PutSoon(Parts parts);
    // Wakes the writer for what PutSoon handed over, if it was not woken since.
    void Wake();
    // Waits until what was handed over is on the disk, and tells its outcome.
    void Flush();
    // Drops what waits and waits for a write under way, so that the file can be removed
    // without a late write making it again.
    void Discard();

private:
    void Run();
    void Tell(std::uint64_t number, bool saved);
    static bool Write(const Parts& parts);

    Outcome outcome_;
    // Lives on the making thread: outcomes are queued to it, and die with it.
    QObject receiver_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Parts> pending_;
    std::uint64_t pendingNumber_ = 0;
    std::uint64_t put_ = 0;
    std::uint64_t written_ = 0;
    bool lastSaved_ = true;
    bool writing_ = false;
    bool stopping_ = false;
    // The making thread's alone: outcomes older than the one told are stale; parts handed
    // over that the writer was not woken for; a wake queued to the event loop.
    std::uint64_t told_ = 0;
    bool unwoken_ = false;
    bool wakeQueued_ = false;
    std::thread thread_;
};
