#include "battle/creature.h"
#include "bench_table.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "cards/table_step.h"
#include "controls/ui.h"
#include "deckfile/kept_game_file.h"
#include "journal/history.h"
#include "journal/journal.h"
#include "journal/journal_behaviours.h"
#include "platform/button.h"
#include "platform/ui_element.h"
#include "zones/deck.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/mana.h"
#include "zones/shield.h"
#include "zones/shield_zone.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

void Select(Card* card) {
    UI* ui = FunctionInstance::ui;
    if (ui->targetCard)
        ui->targetCard->Selected(false);
    card->Selected(true);
    ui->targetCard = card;
}

void Press(BenchTable& table, const char* path) {
    if (platform::UiElement* element = table.engine().ui().Find(QString::fromLatin1(path)))
        if (element->button())
            element->button()->Press();
}

void MoveFrom(BenchTable& table, const QList<Card*>& cards, const char* button) {
    if (cards.isEmpty())
        return;
    Select(cards.last());
    Press(table, button);
}

// A table of cards cards with steps steps made through the play buttons: draws, mana,
// creatures coming and going (a dozen or so in play), the graveyard filling and going back
// into the deck, a shuffle now and then.
void OpenGame(BenchTable& table, int cards, int steps) {
    RegisterJournalBehaviours(table.engine().behaviours());
    table.WriteDeck(BenchTable::CardLines(cards));
    table.OpenTable(5, 5);
    for (int i = 0; Journal::Running()->undoCount() < steps && i < steps * 4; ++i) {
        switch (i % 9) {
        case 0:
            Press(table, FunctionInstance::deck->cards.isEmpty() ? "OtherButton/Grave2Deck"
                                                                 : "OtherButton/TurnStart");
            break;
        case 1:
            MoveFrom(table, FunctionInstance::hand->cards, "MoveButton/Move2MZ");
            break;
        case 2:
            MoveFrom(table, FunctionInstance::hand->cards, "MoveButton/Move2BZ");
            break;
        case 3:
            Press(table, "OtherButton/Top2Graveyard");
            break;
        case 4:
            MoveFrom(table, FunctionInstance::mana->cards, "MoveButton/Move2HZ");
            break;
        case 5:
            MoveFrom(table, FunctionInstance::graveyard->cards,
                     (i / 9) % 2 ? "MoveButton/Move2BZ" : "MoveButton/Move2DB");
            break;
        case 6:
            if (!FunctionInstance::battle->creatures.isEmpty())
                MoveFrom(table, FunctionInstance::battle->creatures.first()->cards,
                         "MoveButton/Move2GZ");
            break;
        case 7:
            Press(table, i % 45 == 7 ? "OtherButton/Shuffle" : "OtherButton/UntapMana");
            break;
        default:
            // A creature becomes a shield, and the next time a shield goes to the hand.
            if ((i / 9) % 2 == 0 && !FunctionInstance::battle->creatures.isEmpty())
                MoveFrom(table, FunctionInstance::battle->creatures.first()->cards,
                         "MoveButton/Move2SZ");
            else if (!FunctionInstance::shieldZone->shields.isEmpty())
                MoveFrom(table, FunctionInstance::shieldZone->shields.first()->cards,
                         "MoveButton/Move2HZ");
            break;
        }
        table.Frames(1);
    }
    // The file on the disk is the game played, for what measures or reads it.
    Journal::Running()->Flush();
}

qsizetype HistoryBytes(const History& history) {
    qsizetype bytes = history.current().cards.size() + history.current().table.size() +
                      history.current().view.size();
    for (const JournalStep& step : history.steps())
        bytes += step.bytes();
    return bytes;
}

} // namespace

// One undo or one redo of a game of steps steps on a table of 200 cards, walking the whole
// history back and forth: the state moved along the step and the table set to it, and the
// kept file handed to its writer. The write and the frame after it are not timed: they are
// not the GUI thread's.
static void BM_JournalUndoRedo(benchmark::State& state) {
    BenchTable table;
    OpenGame(table, int(state.range(1)), int(state.range(0)));
    Journal* journal = Journal::Running();
    bool back = true;
    for (auto _ : state) {
        if (back ? !journal->Undo() : !journal->Redo()) {
            back = !back;
            if (back ? !journal->Undo() : !journal->Redo()) {
                state.SkipWithError("the history does not move");
                break;
            }
        }
        state.PauseTiming();
        journal->Flush();
        table.Frames(1);
        state.ResumeTiming();
    }
    state.counters["steps"] = double(journal->undoCount() + journal->redoCount());
}
BENCHMARK(BM_JournalUndoRedo)
    ->ArgsProduct({{100, 500, 2000}, {200}})
    ->ArgNames({"steps", "cards"})
    ->Unit(benchmark::kMillisecond);

// What a step costs the journal once the table has changed: the table read, the change to
// the state before worked out, and the kept file handed to its writer (the write itself,
// on the writer's thread, is not timed), in a game that already holds
// steps steps. A card goes from the hand to the mana zone and back, one step each way.
static void BM_JournalSaveStep(benchmark::State& state) {
    BenchTable table;
    OpenGame(table, int(state.range(1)), int(state.range(0)));
    bool out = true;
    for (auto _ : state) {
        state.PauseTiming();
        Journal::Running()->Flush();
        auto step = std::make_unique<TableStep>(QStringLiteral("bench"));
        Zone* from = out ? static_cast<Zone*>(FunctionInstance::hand) : FunctionInstance::mana;
        Zone* to = out ? static_cast<Zone*>(FunctionInstance::mana) : FunctionInstance::hand;
        if (!from->cards.isEmpty())
            from->Move(from->cards.last(), to);
        out = !out;
        state.ResumeTiming();
        step.reset();
    }
}
BENCHMARK(BM_JournalSaveStep)
    ->ArgsProduct({{100, 500, 2000}, {200}})
    ->ArgNames({"steps", "cards"})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The sizes a game of steps steps comes to: the kept file and the history in memory, whole
// and per step.
static void BM_JournalSize(benchmark::State& state) {
    for (auto _ : state) {
        BenchTable table;
        OpenGame(table, int(state.range(1)), int(state.range(0)));
        const qsizetype steps = Journal::Running()->undoCount();
        const double file = double(QFileInfo(KeptGameFile::PathIn(table.dataFolder())).size());
        const double memory = double(HistoryBytes(*Journal::Running()->history()));
        state.counters["file_kB"] = file / 1024;
        state.counters["memory_kB"] = memory / 1024;
        state.counters["file_B_per_step"] = file / double(steps);
        state.counters["memory_B_per_step"] = memory / double(steps);
    }
}
BENCHMARK(BM_JournalSize)
    ->ArgsProduct({{100, 500, 2000}, {200}})
    ->ArgNames({"steps", "cards"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Resume of a kept game of steps steps: the file read and checked, every step's state worked
// out, and the table set to the last one.
static void BM_JournalResume(benchmark::State& state) {
    BenchTable table;
    OpenGame(table, int(state.range(1)), int(state.range(0)));
    for (auto _ : state) {
        KeptGameFile::resume = true;
        table.engine().LoadScreen(2);
        table.Frames(1);
    }
    state.counters["steps"] = double(Journal::Running()->undoCount());
}
BENCHMARK(BM_JournalResume)
    ->ArgsProduct({{100, 500, 2000}, {200}})
    ->ArgNames({"steps", "cards"})
    ->Unit(benchmark::kMillisecond);

// The log of a game of steps steps opened: the entries worked out from the steps, the rows
// made (cold: the table just resumed, no row made yet) or given their texts again (warm),
// laid out and scrolled to the end. The frame after it is not timed.
static void BM_LogPanelOpen(benchmark::State& state) {
    BenchTable table;
    OpenGame(table, 200, int(state.range(0)));
    const bool cold = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) {
            KeptGameFile::resume = true;
            table.engine().LoadScreen(2);
            table.Frames(1);
        }
        state.ResumeTiming();
        Press(table, "Log");
        state.PauseTiming();
        table.Frames(1);
        Press(table, "LogPanel/Close");
        table.Frames(1);
        state.ResumeTiming();
    }
    state.counters["entries"] = double(Journal::Running()->LogEntries().size());
}
BENCHMARK(BM_LogPanelOpen)
    ->ArgsProduct({{1000}, {1, 0}})
    ->ArgNames({"steps", "cold"})
    ->Unit(benchmark::kMillisecond);
