#include "monkey_player.h"

#include <QElapsedTimer>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// The default run: Cases games of ActionsPerCase actions each, every case with its own seed
// drawn from BaseSeed. SOLOTABLE_MONKEY_SEED and SOLOTABLE_MONKEY_ACTIONS change both for a
// longer run.
constexpr quint32 BaseSeed = 20240817;
constexpr int Cases = 10;
constexpr int ActionsPerCase = 10000;

// Seeds that once failed, each run again every time a little past the action it failed at.
// A seed replays its game only as long as the player chooses its actions the same way.
struct Regression {
    quint32 seed;
    int actions;
};
constexpr Regression regressions[] = {
    // Action 13, the first touch of a double touch, drew the deck's only card: a touch just
    // before had left that card waiting for its second touch. The pair's second touch then
    // found no card to touch; the player now ends such a pair there.
    {2289652585, 100},
};

void PrintTo(const Regression& regression, std::ostream* out) {
    *out << "seed " << regression.seed << ", " << regression.actions << " actions";
}

quint32 EnvNumber(const char* name, quint32 fallback) {
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

quint32 CaseSeed(int index) {
    quint64 mixed =
        EnvNumber("SOLOTABLE_MONKEY_SEED", BaseSeed) + 0x9e3779b97f4a7c15ull * (index + 1);
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
    return static_cast<quint32>(mixed ^ (mixed >> 31));
}

// A crash ends the process before any report: the seed and the last actions go out first.
void PrintRunningReport() {
    if (const MonkeyPlayer* player = MonkeyPlayer::running())
        std::fputs(player->Report(QStringLiteral("the program crashed")).toLocal8Bit().constData(),
                   stderr);
}

extern "C" void OnFatalSignal(int signal) {
    PrintRunningReport();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallCrashReport() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(PrintRunningReport);
#endif
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(signal, OnFatalSignal);
}

// An action that never ends would hang the run without a word: after this long without a
// finished action, the report goes out and the run aborts.
class Watchdog {
public:
    static constexpr std::chrono::seconds Patience{30};

    explicit Watchdog(const MonkeyPlayer& player) : thread_([this, &player] { Watch(player); }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

private:
    void Watch(const MonkeyPlayer& player) {
        std::unique_lock lock(mutex_);
        int seen = -1;
        while (!wake_.wait_for(lock, Patience, [this] { return stop_; })) {
            const int done = player.actions();
            // The player is stuck inside an action, so what the report reads stands still.
            if (done == seen) {
                std::fputs(
                    player
                        .Report(
                            QStringLiteral("no action has finished for %1 s").arg(Patience.count()))
                        .toLocal8Bit()
                        .constData(),
                    stderr);
                std::_Exit(EXIT_FAILURE);
            }
            seen = done;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

void PlayAndCheck(quint32 seed, int actions) {
    InstallCrashReport();
    QElapsedTimer timer;
    timer.start();
    MonkeyPlayer player(seed);
    const Watchdog watchdog(player);
    const std::optional<QString> failure = player.Play(actions);
    EXPECT_FALSE(failure) << failure.value_or(QString()).toStdString();
    EXPECT_EQ(player.actions(), actions);
    EXPECT_GT(player.tables(), 0) << "seed " << seed << " never reached the play table";
    std::printf("monkey seed %u: %d actions, %d invariant checks, %d undos and redos compared, "
                "%d play tables, %.0f s of play in %lld ms\n",
                seed, player.actions(), player.checks(), player.journalChecks(), player.tables(),
                player.playSeconds(), static_cast<long long>(timer.elapsed()));
}

class Monkey : public testing::TestWithParam<int> {};

TEST_P(Monkey, LongPlayKeepsTheTableWhole) {
    PlayAndCheck(CaseSeed(GetParam()),
                 static_cast<int>(EnvNumber("SOLOTABLE_MONKEY_ACTIONS", ActionsPerCase)));
}

INSTANTIATE_TEST_SUITE_P(Cases, Monkey, testing::Range(0, Cases));

class MonkeyRegression : public testing::TestWithParam<Regression> {};

TEST_P(MonkeyRegression, OnceFailingSeedKeepsTheTableWhole) {
    PlayAndCheck(GetParam().seed, GetParam().actions);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRegression, testing::ValuesIn(regressions),
                         [](const testing::TestParamInfo<Regression>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

} // namespace
