#include "bench_table.h"
#include "deckfile/exec_parameters.h"
#include "menu/deck_editor.h"
#include "menu/deck_odds.h"
#include "menu/deck_odds_view.h"
#include "menu/deck_row_odds.h"
#include "platform/input_field.h"
#include "platform/scene.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 60;

// Counts 1 to 4 in turn: 60 rows, 150 cards.
qint64 CopiesOfRow(int row) {
    return row % 4 + 1;
}

} // namespace

// The odds of every row of a 60-row deck, from the counts: the deal worked out once, then
// seven chances per row.
static void BM_DeckOdds(benchmark::State& state) {
    std::vector<std::optional<qint64>> copies;
    for (int i = 0; i < Rows; ++i)
        copies.emplace_back(CopiesOfRow(i));
    const DeckOdds::Deal deal{.hand = 5, .shields = 5, .star = true, .pulse = true};
    for (auto _ : state) {
        const DeckRowOdds::RowOdds odds = DeckRowOdds::Of(copies, copies.size(), deal);
        benchmark::DoNotOptimize(odds.data());
    }
}
BENCHMARK(BM_DeckOdds)->Unit(benchmark::kMicrosecond);

// The editor's odds after a count changed, as the player sees them: the 60 rows read, the
// odds worked out and every row's text written.
static void BM_EditorOddsAfterACount(benchmark::State& state) {
    BenchTable table;
    ExecParameters::handNum = 5;
    ExecParameters::shieldNum = 5;
    table.engine().LoadScreen(1);
    table.Frames(2);
    platform::Node* main = table.engine().scene().Find(QStringLiteral("Main"));
    DeckEditor* editor = main->GetComponent<DeckEditor>();
    DeckOddsView* view = main->GetComponent<DeckOddsView>();
    for (int i = 0; i < Rows; ++i)
        editor->AddCard(QStringLiteral("カード %1").arg(i), i % 32,
                        QString::number(CopiesOfRow(i)));
    table.Frames(1);
    platform::InputField* count =
        table.engine().ui().Find(QStringLiteral("DeckList/Viewport/Content/#0/Num"))->inputField();
    int copies = 0;
    for (auto _ : state) {
        count->SetText(QString::number(copies++ % 4 + 1));
        view->Update(1.0f / 60);
    }
}
BENCHMARK(BM_EditorOddsAfterACount)->Unit(benchmark::kMicrosecond);

// The same view on a frame where nothing changed: the rows read and compared only.
static void BM_EditorOddsUnchanged(benchmark::State& state) {
    BenchTable table;
    table.engine().LoadScreen(1);
    table.Frames(2);
    platform::Node* main = table.engine().scene().Find(QStringLiteral("Main"));
    DeckEditor* editor = main->GetComponent<DeckEditor>();
    DeckOddsView* view = main->GetComponent<DeckOddsView>();
    for (int i = 0; i < Rows; ++i)
        editor->AddCard(QStringLiteral("カード %1").arg(i), i % 32,
                        QString::number(CopiesOfRow(i)));
    table.Frames(1);
    for (auto _ : state)
        view->Update(1.0f / 60);
}
BENCHMARK(BM_EditorOddsUnchanged)->Unit(benchmark::kMicrosecond);
