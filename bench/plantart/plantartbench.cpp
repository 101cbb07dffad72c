#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantimagecache.h"
#include "core/support/plantart/plantspec.h"
#include "core/support/plantart/qpaintercanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {
constexpr int side = 200;

// Draws one plant at 200 x 200 into a reused image, the work a plant view does on a cache miss.
void drawOnePlant(benchmark::State &state, const QString &speciesID, int stage)
{
    const PlantSpec spec = PlantSpec::forID(speciesID);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for ([[maybe_unused]] auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        canvas.scale(side / 100.0, side / 100.0);
        PlantArtRenderer::draw(canvas, spec, stage);
    }
}

// Every species at every stage once per iteration; the time per plant is the mean.
void BM_EverySpeciesEveryStage(benchmark::State &state)
{
    const QStringList ids = PlantSpec::knownIDs();
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for ([[maybe_unused]] auto _ : state) {
        for (const QString &id : ids) {
            const PlantSpec spec = PlantSpec::forID(id);
            for (int stage = 0; stage <= 6; ++stage) {
                image.fill(Qt::transparent);
                QPainter painter(&image);
                QPainterCanvas canvas(painter);
                canvas.scale(side / 100.0, side / 100.0);
                PlantArtRenderer::draw(canvas, spec, stage);
            }
        }
    }
    state.counters["perPlant"] = benchmark::Counter(double(state.iterations()) * double(ids.size()) * 7,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A cached picture: what a scrolling garden pays per plant once the picture exists.
void BM_CachedPicture(benchmark::State &state)
{
    PlantImageCache cache;
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(cache.image(u"fern"_s, 6, QSize(side, side)));
}

void BM_WitheredPicture(benchmark::State &state)
{
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(
            PlantImageCache::render(u"oak"_s, 6, QSize(side, side), PlantImageCache::Look::Withered));
}
} // namespace

// The grand form of each species (the largest drawing of each family), by table position.
void BM_GrandForm(benchmark::State &state)
{
    const QString id = PlantSpec::knownIDs().at(state.range(0));
    state.SetLabel(id.toStdString());
    drawOnePlant(state, id, 6);
}

BENCHMARK_CAPTURE(drawOnePlant, seed, u"daisy"_s, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawOnePlant, lavenderSeedling, u"lavender"_s, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrandForm)->DenseRange(0, 27)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EverySpeciesEveryStage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WitheredPicture)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
