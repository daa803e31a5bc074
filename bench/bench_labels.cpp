#include "bench_table.h"
#include "cards/card.h"
#include "cards/card_labels.h"
#include "cards/function_instance.h"
#include "cards/selection_frame.h"
#include "controls/table_status.h"
#include "controls/ui.h"
#include "platform/node.h"
#include "zones/hand.h"

#include <benchmark/benchmark.h>

namespace {

// The play table dealt from a deck of count cards, half of them in the hand (each with its
// name label), one hand card selected.
void OpenBusyTable(BenchTable& table, int count) {
    table.WriteDeck(BenchTable::CardLines(count));
    table.OpenTable(10, count / 2);
    Card* card = FunctionInstance::hand->cards.first();
    card->Selected(true);
    FunctionInstance::ui->targetCard = card;
    table.Frames(2);
}

template <class B> void LateUpdateOf(benchmark::State& state) {
    BenchTable table;
    OpenBusyTable(table, int(state.range(0)));
    B* behaviour = table.engine().scene().Find(QStringLiteral("Main"))->GetComponent<B>();
    if (!behaviour) {
        state.SkipWithError("the screen has no such behaviour");
        return;
    }
    for (auto _ : state)
        behaviour->LateUpdate();
    state.SetComplexityN(state.range(0));
}

} // namespace

// One frame's work of the name labels (each shown label sized to its card and kept off the
// others), of the zones' captions and of the selected card's glow, with 40, 200 and 1,000
// cards on the table.
static void BM_CardLabels(benchmark::State& state) {
    LateUpdateOf<CardLabels>(state);
}
BENCHMARK(BM_CardLabels)->Arg(40)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_TableStatus(benchmark::State& state) {
    LateUpdateOf<TableStatus>(state);
}
BENCHMARK(BM_TableStatus)->Arg(40)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_SelectionFrame(benchmark::State& state) {
    LateUpdateOf<SelectionFrame>(state);
}
BENCHMARK(BM_SelectionFrame)->Arg(40)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
