#include "bench_table.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "cards/zone.h"
#include "controls/card_table.h"
#include "controls/ui.h"
#include "journal/journal.h"
#include "journal/journal_behaviours.h"
#include "platform/button.h"
#include "zones/deck.h"
#include "zones/hand.h"
#include "zones/mana.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kMoveButtons[] = {
    "MoveButton/Move2BZ", "MoveButton/Move2MZ", "MoveButton/Move2GZ", "MoveButton/Move2HZ",
    "MoveButton/Move2SZ", "MoveButton/Move2DT", "MoveButton/Move2DB",
};

// The card a user touched last is the one the move buttons act on.
void Select(Card* card) {
    UI* ui = FunctionInstance::ui;
    if (ui->targetCard)
        ui->targetCard->Selected(false);
    card->Selected(true);
    ui->targetCard = card;
}

bool Press(BenchTable& table, const char* path) {
    platform::UiElement* element = table.engine().ui().Find(QString::fromLatin1(path));
    return element && element->button() && element->button()->Press();
}

} // namespace

// One move button on a hand card, with 40 and 200 cards on the table: the card moved and
// the zones it left and joined laid out again. The frames after it (BM_TableFrame) and the
// card's way back to the hand are not timed.
static void BM_MoveButton(benchmark::State& state) {
    const char* button = kMoveButtons[state.range(0)];
    state.SetLabel(button);
    BenchTable table;
    table.WriteDeck(BenchTable::CardLines(int(state.range(1))));
    table.OpenTable(5, 5);
    for (auto _ : state) {
        state.PauseTiming();
        Card* card = FunctionInstance::hand->cards.first();
        Select(card);
        state.ResumeTiming();
        if (!Press(table, button)) {
            state.SkipWithError("the button is not shown");
            break;
        }
        state.PauseTiming();
        table.Frames(1);
        if (card->current != FunctionInstance::hand)
            card->current->Move(card, FunctionInstance::hand);
        table.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MoveButton)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {40, 200}})
    ->ArgNames({"button", "cards"})
    ->Unit(benchmark::kMicrosecond);

// The deck's card list of a deck of 200 cards (and 40, 1,000): the dialog's rows made, and
// the frame that lays them out.
static void BM_CardList(benchmark::State& state) {
    BenchTable table;
    table.WriteDeck(BenchTable::CardLines(int(state.range(0))));
    table.OpenTable(5, 5);
    for (auto _ : state) {
        if (!Press(table, "OtherButton/DisplayDeck")) {
            state.SkipWithError("the button is not shown");
            break;
        }
        table.Frames(1);
        state.PauseTiming();
        FunctionInstance::cardTable->Close();
        table.Frames(1);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CardList)->Arg(40)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

// The deck's list of 1,000 cards as the window opens it, the journal recording the step:
// over the rows of the list opened before (again 1), or as the table's first list, the
// rows of an empty list the only ones before (again 0).
static void BM_CardListInWindow(benchmark::State& state) {
    BenchTable table;
    RegisterJournalBehaviours(table.engine().behaviours());
    table.WriteDeck(BenchTable::CardLines(1000));
    table.OpenTable(5, 5);
    const bool again = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!again) {
            Press(table, "OtherButton/DisplayGlaveyard");
            table.Frames(1);
        }
        FunctionInstance::cardTable->Close();
        table.Frames(1);
        state.ResumeTiming();
        if (!Press(table, "OtherButton/DisplayDeck")) {
            state.SkipWithError("the button is not shown");
            break;
        }
        table.Frames(1);
    }
    Journal::Running()->Flush();
}
BENCHMARK(BM_CardListInWindow)->ArgName("again")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The card list's sort button on the deck's list, rows in shuffled order each time.
static void BM_CardListSort(benchmark::State& state) {
    BenchTable table;
    table.WriteDeck(BenchTable::CardLines(int(state.range(0))));
    table.OpenTable(5, 5);
    for (auto _ : state) {
        state.PauseTiming();
        FunctionInstance::deck->Shuffle();
        Press(table, "OtherButton/DisplayDeck");
        table.Frames(1);
        state.ResumeTiming();
        if (!Press(table, "CardTable/Sort")) {
            state.SkipWithError("the button is not shown");
            break;
        }
        table.Frames(1);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CardListSort)
    ->Arg(40)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The window's busy table headless: every frame acts, a hand card to the mana zone and back
// (the card selected first, as a touch does), with the journal recording each step when
// journal is 1. One iteration is two such frames; 200 cards, 5 shields and 5 in the hand.
static void BM_BusyFrames(benchmark::State& state) {
    BenchTable table;
    if (state.range(0) != 0)
        RegisterJournalBehaviours(table.engine().behaviours());
    table.WriteDeck(BenchTable::CardLines(200));
    table.OpenTable(5, 5);
    for (auto _ : state) {
        Select(FunctionInstance::hand->cards.first());
        Press(table, "MoveButton/Move2MZ");
        table.Frames(1);
        Select(FunctionInstance::mana->cards.last());
        Press(table, "MoveButton/Move2HZ");
        table.Frames(1);
    }
    if (state.range(0) != 0)
        Journal::Running()->Flush();
}
BENCHMARK(BM_BusyFrames)->ArgName("journal")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
