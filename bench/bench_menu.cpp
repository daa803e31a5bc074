#include "bench_table.h"
#include "menu/deck_editor.h"
#include "menu/deck_text_import.h"
#include "platform/input_field.h"
#include "platform/scene.h"

#include <benchmark/benchmark.h>

namespace {

QString PastedList(int lines) {
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << (i % 10 == 9 ? QStringLiteral("1 x 表%1／裏%1").arg(i)
                             : QStringLiteral("4 x カード %1").arg(i));
    return text.join(u'\n');
}

DeckEditor* OpenEditor(BenchTable& table) {
    table.engine().LoadScreen(1);
    table.Frames(2);
    return table.engine().scene().Find(QStringLiteral("Main"))->GetComponent<DeckEditor>();
}

} // namespace

// The editor's text import of a pasted list: the rows replaced by the list's; a list
// longer than the editor takes is refused.
static void BM_TextImport(benchmark::State& state) {
    BenchTable table;
    DeckEditor* editor = OpenEditor(table);
    table.engine()
        .ui()
        .Find(QStringLiteral("TextWindow/InputField"))
        ->inputField()
        ->SetText(PastedList(int(state.range(0))));
    for (auto _ : state) {
        editor->ReadDeckText();
        state.PauseTiming();
        table.Frames(1); // the rows of the run before go at the end of a frame
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextImport)
    ->Arg(40)
    ->Arg(DeckEditor::MaxImportRows)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The editor's per-frame totals over its rows.
static void BM_EditorTotals(benchmark::State& state) {
    BenchTable table;
    DeckEditor* editor = OpenEditor(table);
    for (int i = 0; i < state.range(0); ++i)
        editor->AddCard(QStringLiteral("カード %1").arg(i), i % 32, QStringLiteral("3"));
    table.Frames(1);
    for (auto _ : state)
        editor->Update(1.0f / 60);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EditorTotals)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

BENCHMARK_MAIN();
