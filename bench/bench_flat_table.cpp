#include "bench_table.h"
#include "shell/flat_scene.h"
#include "shell/flat_scene_painter.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// A card-sized picture with detail in it, as the faces are; what it shows costs nothing.
QImage FacePicture() {
    QImage image(256, 366, QImage::Format_RGBA8888);
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, row += 4) {
            row[0] = uchar(x), row[1] = uchar(y), row[2] = uchar((x ^ y) & 0xff), row[3] = 255;
        }
    }
    return image;
}

// The dealt table (5 shields, 5 in the hand, the rest in the deck) seen at 1280x720.
void OpenTable(BenchTable& table, int cards) {
    table.WriteDeck(BenchTable::CardLines(cards));
    table.OpenTable(5, 5);
    table.engine().SetViewport(QSize(1280, 720));
    table.Frames(2);
}

// The table's faces projected, lit and put in painting order.
void BM_FlatTableFaces(benchmark::State& state) {
    BenchTable table;
    OpenTable(table, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(FlatScene::Faces(table.engine().scene()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FlatTableFaces)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

// The faces painted into a picture of the window's size, as the flat item paints them;
// cold: the lit copies of the images made first, as in the table's first frame.
void BM_FlatTablePaint(benchmark::State& state) {
    BenchTable table;
    OpenTable(table, int(state.range(0)));
    const std::vector<FlatScene::Face> faces = FlatScene::Faces(table.engine().scene());
    const QImage picture = FacePicture();
    FlatScenePainter painter([&picture](const QString&) { return picture; });
    QImage window(1280, 720, QImage::Format_ARGB32_Premultiplied);
    const bool cold = state.range(1) != 0;
    for (auto _ : state) {
        if (cold)
            painter.Forget();
        window.fill(Qt::transparent);
        QPainter on(&window);
        painter.Paint(on, faces);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FlatTablePaint)
    ->ArgNames({"cards", "cold"})
    ->Args({40, 0})
    ->Args({40, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
