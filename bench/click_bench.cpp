// One click through the real drawing window, from the press to the repaint
// done, beside the floor: a window of the same shape whose 500 x 500 picture
// only repaints on each press. Each repetition clicks both at the same pixel,
// in turns so that neither always goes first; a repetition is one click, so
// the aggregates are the median and the 99th percentile of single clicks.
#include "BenchMain.h"

#include "support/SplitMix64.h"
#include "ui/ControlPanel.h"
#include "ui/Graph2D_Bezi.h"
#include "ui/ImageControl.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace curvillon;

namespace {

constexpr int kSide = 500;
constexpr int kClicks = 2001;
constexpr int kWarmUpClicks = 40;

class PaintCounter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }

    long paints = 0;
};

// Shows a picture the way the drawing surface does and repaints all of it on
// every press, as a click that draws something does; it draws nothing itself.
class FloorImage final : public QWidget {
public:
    explicit FloorImage(QWidget* parent) : QWidget(parent), picture_(kSide, kSide, QImage::Format_BGR888)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        picture_.fill(Qt::white);
        setFixedSize(kSide, kSide);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(event->rect(), picture_, event->rect());
    }
    void mousePressEvent(QMouseEvent* /*event*/) override { update(); }
    void mouseDoubleClickEvent(QMouseEvent* /*event*/) override { update(); }

private:
    QImage picture_;
};

struct Windows {
    Windows()
    {
        panel.show();
        draw = std::make_unique<TDraw2D>(panel);
        draw->show();

        floorWindow.setWindowTitle(QStringLiteral("Floor"));
        floorWindow.setAutoFillBackground(true);
        floorWindow.setPalette(QPalette(Qt::white));
        floorWindow.resize(kSide + 2, kSide + 2);
        floorImage = new FloorImage(&floorWindow);
        floorImage->move(1, 1);
        floorWindow.move(234 + kSide + 20, 77);
        floorWindow.show();

        draw->Image1->installEventFilter(&realPaints);
        floorImage->installEventFilter(&floorPaints);

        SplitMix64 random(16122026);
        for (int k = 0; k < 4096; ++k) {
            const int x = random.Between(0, kSide - 1);
            pixels.emplace_back(x, random.Between(0, kSide - 1));
        }
    }

    TControl_Panel panel;
    std::unique_ptr<TDraw2D> draw;
    QWidget floorWindow;
    FloorImage* floorImage = nullptr;
    PaintCounter realPaints;
    PaintCounter floorPaints;
    std::vector<QPoint> pixels;
    std::size_t next = 0;
};

Windows* windows = nullptr;

// Microseconds from sending the press until its repaint has been painted;
// negative if no paint came of it.
double ClickMicros(QWindow* window, QPoint pixel, const PaintCounter& paints)
{
    const long before = paints.paints;
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, pixel + QPoint(1, 1));
    QCoreApplication::processEvents();
    const auto end = std::chrono::steady_clock::now();
    if (paints.paints == before)
        return -1;
    return std::chrono::duration<double, std::micro>(end - start).count();
}

double Percentile99(const std::vector<double>& values)
{
    if (values.empty())
        return 0;
    std::vector<double> sorted(values);
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

void BM_Click(benchmark::State& state)
{
    Windows& w = *windows;
    QWindow* real = w.draw->windowHandle();
    QWindow* floor = w.floorWindow.windowHandle();
    double realMicros = 0;
    double floorMicros = 0;
    for (auto _ : state) {
        const std::size_t round = w.next++;
        const QPoint pixel = w.pixels[round % w.pixels.size()];
        if (round % 2 == 0) {
            realMicros = ClickMicros(real, pixel, w.realPaints);
            floorMicros = ClickMicros(floor, pixel, w.floorPaints);
        } else {
            floorMicros = ClickMicros(floor, pixel, w.floorPaints);
            realMicros = ClickMicros(real, pixel, w.realPaints);
        }
        if (realMicros < 0 || floorMicros < 0) {
            state.SkipWithError("a click was not painted");
            break;
        }
        state.SetIterationTime((realMicros + floorMicros) / 1e6);
    }
    state.counters["real_us"] = realMicros;
    state.counters["floor_us"] = floorMicros;
}
BENCHMARK(BM_Click)
    ->Iterations(1)
    ->Repetitions(kClicks)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("p99", Percentile99)
    ->ReportAggregatesOnly(true);

// The windows, then a warm-up: caches, the glyphs and the first segments are
// made before measuring.
std::string AroundClicks(int& argc, char** argv, const bench::RunBenchmarks& run)
{
    QApplication application(argc, argv);
    Windows built;
    if (!QTest::qWaitForWindowExposed(built.draw.get()) || !QTest::qWaitForWindowExposed(&built.floorWindow))
        return "the windows were never exposed";
    windows = &built;
    for (int k = 0; k < kWarmUpClicks; ++k) {
        const QPoint pixel = built.pixels[built.next++ % built.pixels.size()];
        if (ClickMicros(built.draw->windowHandle(), pixel, built.realPaints) < 0 ||
            ClickMicros(built.floorWindow.windowHandle(), pixel, built.floorPaints) < 0)
            return "a warm-up click was not painted";
    }
    run();
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    return bench::BenchMain(argc, argv, "offscreen", AroundClicks);
}
