#include "bench_table.h"
#include "cards/function_instance.h"
#include "controls/reset.h"
#include "deckfile/exec_parameters.h"
#include "zones/deck.h"

#include <benchmark/benchmark.h>
#include <memory>

// Reading the deck file into the deck, the play table's reader, for 40 and 10,000 lines.
static void BM_DeckFileRead(benchmark::State& state) {
    BenchTable table;
    const QString deck = table.WriteDeck(BenchTable::CardLines(int(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        ExecParameters::deckFile.clear(); // an empty table to read into
        table.OpenTable(0, 0);
        ExecParameters::deckFile = deck;
        state.ResumeTiming();
        benchmark::DoNotOptimize(FunctionInstance::deck->Load());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeckFileRead)->Arg(40)->Arg(10000)->Unit(benchmark::kMillisecond);

// "OK" to the dealt table: the play screen built, the deck read, shuffled and dealt
// (5 shields, 5 hand cards) and the first two frames run.
static void BM_OpeningDeal(benchmark::State& state) {
    BenchTable table;
    table.WriteDeck(BenchTable::CardLines(int(state.range(0))));
    for (auto _ : state)
        table.OpenTable(5, 5);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpeningDeal)
    ->Arg(40)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// "OK" on the engine's side of the window's path: the play screen built at the end of the
// frame of the click, then its first frame (the deck read, shuffled and dealt), with the
// screens' files read at the switch (0) or ahead while the menu idled (1). 40 cards.
static void BM_OkToFirstFrame(benchmark::State& state) {
    std::unique_ptr<BenchTable> table;
    for (auto _ : state) {
        state.PauseTiming();
        table.reset();
        table = std::make_unique<BenchTable>();
        table->WriteDeck(BenchTable::CardLines(40));
        ExecParameters::shieldNum = 5;
        ExecParameters::handNum = 5;
        if (state.range(0))
            table->engine().resources().Preload();
        state.ResumeTiming();
        table->engine().LoadScreen(2);
        table->Frames(1);
    }
}
BENCHMARK(BM_OkToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The reset button: every card back into the deck, then the opening deal again.
static void BM_Reset(benchmark::State& state) {
    BenchTable table;
    table.WriteDeck(BenchTable::CardLines(int(state.range(0))));
    table.OpenTable(5, 5);
    for (auto _ : state)
        Reset::ResetCard();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Reset)->Arg(40)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

// One frame of the dealt table: name labels follow their cards, touch timers advance.
static void BM_TableFrame(benchmark::State& state) {
    BenchTable table;
    table.WriteDeck(BenchTable::CardLines(int(state.range(0))));
    table.OpenTable(10, int(state.range(0)) / 2);
    for (auto _ : state)
        table.engine().Frame(1.0f / 60);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TableFrame)->Arg(40)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();
