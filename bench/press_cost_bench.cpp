// What one press on the drawing surface costs on a real X display, and how
// much of the surface it repaints. Two drawing windows get the same seeded
// session of presses, in turns so that neither always goes first: window A as
// the program is built, and window B, which repaints its whole surface on
// every press (the yardstick of a full repaint).
//
// Per press and window: the process's CPU time from the press until its
// paint is done; in A, the device pixels its paints covered, beside the
// device pixels of the box around the surface pixels the press changed.
// Needs an X display (bench/run starts an Xvfb for it); run it at each
// display scale with QT_SCALE_FACTOR.
#include "BenchMain.h"
#include "FullRepaintOnPress.h"
#include "PressSession.h"

#include "core/raster/RasterSurface.h"
#include "ui/ControlPanel.h"
#include "ui/DeviceGrid.h"
#include "ui/Graph2D_Bezi.h"
#include "ui/ImageControl.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QTransform>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace curvillon;

namespace {

using bench::kPressesBetweenClears;
using bench::kSessionPresses;
using bench::kWarmUpPresses;
constexpr int kSide = bench::kSessionSide;
constexpr int kPaintWaitMillis = 2000; // for a paint that processEvents did not bring at once
constexpr int kSegmentClickIndex = 2;  // a press made at this ClickIndex completes a segment

double ProcessCpuMicros()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return 1e6 * static_cast<double>(now.tv_sec) + 1e-3 * static_cast<double>(now.tv_nsec);
}

// Counts a widget's paints and the window device pixels they covered, with
// the paint's region rounded to device pixels as Qt rounds its clip.
class PaintTally final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto* widget = static_cast<QWidget*>(watched);
            const double ratio = widget->devicePixelRatioF();
            const QRegion inWindow =
                static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(widget->window(), QPoint(0, 0)));
            for (const QRect& rect : QTransform::fromScale(ratio, ratio).map(inWindow))
                devicePixels += static_cast<double>(rect.width()) * rect.height();
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }

    void Reset()
    {
        paints = 0;
        devicePixels = 0;
    }

    long paints = 0;
    double devicePixels = 0;
};

// One drawing window with its own control panel. The panel is not shown: a
// press never touches it, and on the screen it would only cover the drawings.
struct DrawingWindow {
    explicit DrawingWindow(QPoint position) : draw(std::make_unique<TDraw2D>(panel))
    {
        draw->move(position);
        draw->show();
        draw->Image1->installEventFilter(&paints);
        QObject::connect(draw->Image1, &ImageControl::mouseDown, draw.get(),
                         [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { reported = QPoint(x, y); });
    }

    [[nodiscard]] const QImage& Picture() const { return draw->Image1->Picture(); }

    TControl_Panel panel;
    std::unique_ptr<TDraw2D> draw;
    PaintTally paints;
    std::optional<QPoint> reported; // the surface pixel the last press landed on
};

struct PressCost {
    double cpuMicros = 0;
    bool painted = false;
    bool late = false; // its paint needed more than the first processEvents
};

// Clicks the surface pixel as click_bench does, at pixel + (1, 1) in the
// window's logical pixels (the surface sits inside a one-pixel border), and
// takes the CPU time until the paint is done. The drawing writes its pixels
// during the press itself, so whether a paint must follow (the picture is no
// longer `before`) is known by then; the check is left out of the time.
PressCost Press(DrawingWindow& window, QPoint pixel, const QImage& before, bool alwaysPaints)
{
    window.paints.Reset();
    window.reported.reset();
    PressCost cost;
    double start = ProcessCpuMicros();
    QTest::mouseClick(window.draw->windowHandle(), Qt::LeftButton, Qt::NoModifier, pixel + QPoint(1, 1));
    QCoreApplication::processEvents();
    cost.cpuMicros = ProcessCpuMicros() - start;

    if (window.paints.paints == 0 && (alwaysPaints || window.Picture() != before)) {
        cost.late = true;
        start = ProcessCpuMicros();
        cost.painted = QTest::qWaitFor([&window] { return window.paints.paints > 0; }, kPaintWaitMillis);
        cost.cpuMicros += ProcessCpuMicros() - start;
        return cost;
    }
    cost.painted = window.paints.paints > 0;
    return cost;
}

// The smallest box holding every surface pixel that differs; empty if none.
QRect ChangedPixels(const QImage& before, const QImage& after)
{
    const auto width = static_cast<std::size_t>(before.width());
    QRect box;
    for (int y = 0; y < before.height(); ++y) {
        const uchar* was = before.constScanLine(y);
        const uchar* is = after.constScanLine(y);
        if (std::memcmp(was, is, kBytesPerPixel * width) == 0)
            continue;
        for (std::size_t x = 0; x < width; ++x) {
            if (std::memcmp(was + kBytesPerPixel * x, is + kBytesPerPixel * x, kBytesPerPixel) != 0)
                box |= QRect(static_cast<int>(x), y, 1, 1);
        }
    }
    return box;
}

// How many of the device pixels along `axis` show surface pixels first .. last.
double DevicePixelsShowing(const DeviceAxis& axis, int first, int last)
{
    const auto [from, to] = axis.DevicePixelsShowing(first, last + 1);
    return to - from;
}

// The window device pixels that show a box of surface pixels, through the
// same grid the surface paints with.
double DevicePixelsOf(const ImageControl& image, const QRect& box)
{
    if (box.isEmpty())
        return 0;
    const double ratio = image.devicePixelRatioF();
    const DeviceGrid grid(ratio, QPointF(image.mapTo(image.window(), QPoint(0, 0))) * ratio, image.Picture().size());
    return DevicePixelsShowing(grid.columns, box.left(), box.right()) *
           DevicePixelsShowing(grid.rows, box.top(), box.bottom());
}

// The session's pixels as points.
std::vector<QPoint> SessionPoints(int count)
{
    std::vector<QPoint> points;
    for (const bench::SurfacePixel pixel : bench::SessionPixels(count))
        points.emplace_back(pixel.x, pixel.y);
    return points;
}

// Side by side from the screen's top-left corner, so that at scale 2 both
// still show on a 1280 x 1024 screen: a window that shows nowhere is never
// exposed. What Qt paints does not depend on how much of a window shows.
struct Windows {
    DrawingWindow asBuilt{QPoint(0, 0)};
    DrawingWindow fullRepaint{QPoint(kSide + 20, 0)};
    bench::FullRepaintOnPress fullRepaintOnPress;

    Windows() { fullRepaint.draw->Image1->installEventFilter(&fullRepaintOnPress); }
};

Windows* windows = nullptr;
std::string failure; // why the run failed, if it did

// Clears both drawings through their control panels and waits for the paints.
bool ClearBoth(Windows& w)
{
    for (DrawingWindow* window : {&w.asBuilt, &w.fullRepaint}) {
        window->paints.Reset();
        window->panel.ClearImage();
    }
    return QTest::qWaitFor([&w] { return w.asBuilt.paints.paints > 0 && w.fullRepaint.paints.paints > 0; },
                           kPaintWaitMillis);
}

struct Totals {
    std::vector<double> crossA, crossB, segmentA, segmentB; // CPU microseconds per press
    double paintedA = 0;
    double changedBox = 0;
    double paintedB = 0;
    int latePaints = 0;
};

// One press to both windows in the given order; an error message, or empty.
std::string PressBoth(Windows& w, QPoint pixel, bool asBuiltFirst, Totals& totals)
{
    DrawingWindow& a = w.asBuilt;
    DrawingWindow& b = w.fullRepaint;
    const bool segment = a.draw->ClickIndex() == kSegmentClickIndex;
    // A copy of its own, so that the drawing's picture stays unshared and the
    // press never pays for detaching it. Both pictures are the same here.
    const QImage before = a.Picture().copy();

    PressCost costA;
    PressCost costB;
    if (asBuiltFirst) {
        costA = Press(a, pixel, before, false);
        costB = Press(b, pixel, before, true);
    } else {
        costB = Press(b, pixel, before, true);
        costA = Press(a, pixel, before, false);
    }

    const QString at = QStringLiteral("(%1, %2)").arg(pixel.x()).arg(pixel.y());
    if (a.reported != pixel || b.reported != pixel)
        return "the press meant for pixel " + at.toStdString() + " did not land on it in both windows";
    if (!costB.painted)
        return "the full-repaint window did not paint after the press at " + at.toStdString();
    const QRect changed = ChangedPixels(before, a.Picture());
    if (!changed.isEmpty() && !costA.painted)
        return "the drawing window changed pixels but did not paint after the press at " + at.toStdString();
    if (!ChangedPixels(a.Picture(), b.Picture()).isEmpty() || a.draw->ClickIndex() != b.draw->ClickIndex())
        return "the two drawings differ after the press at " + at.toStdString();

    (segment ? totals.segmentA : totals.crossA).push_back(costA.cpuMicros);
    (segment ? totals.segmentB : totals.crossB).push_back(costB.cpuMicros);
    totals.paintedA += a.paints.devicePixels;
    totals.paintedB += b.paints.devicePixels;
    totals.changedBox += DevicePixelsOf(*a.draw->Image1, changed);
    totals.latePaints += static_cast<int>(costA.late) + static_cast<int>(costB.late);
    return {};
}

void BM_PressSession(benchmark::State& state)
{
    Windows& w = *windows;
    const std::vector<QPoint> pixels = SessionPoints(kSessionPresses);
    Totals totals;
    for (auto _ : state) {
        for (int k = 0; k < kSessionPresses && failure.empty(); ++k) {
            if (k > 0 && k % kPressesBetweenClears == 0 && !ClearBoth(w)) {
                failure = "a clear was not painted";
                break;
            }
            failure = PressBoth(w, pixels[static_cast<std::size_t>(k)], k % 2 == 0, totals);
        }
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
    }
    state.counters["device_pixel_ratio"] = w.asBuilt.draw->Image1->devicePixelRatioF();
    state.counters["presses"] = kSessionPresses;
    state.counters["cross_presses"] = static_cast<double>(totals.crossA.size());
    state.counters["segment_presses"] = static_cast<double>(totals.segmentA.size());
    state.counters["cross_a_us"] = bench::Median(totals.crossA);
    state.counters["cross_b_us"] = bench::Median(totals.crossB);
    state.counters["segment_a_us"] = bench::Median(totals.segmentA);
    state.counters["segment_b_us"] = bench::Median(totals.segmentB);
    state.counters["painted_a_px"] = totals.paintedA;
    state.counters["changed_bbox_px"] = totals.changedBox;
    state.counters["painted_b_px"] = totals.paintedB;
    state.counters["late_paints"] = totals.latePaints;
}
BENCHMARK(BM_PressSession)->Iterations(1)->Unit(benchmark::kMillisecond);

// Brings both windows to the state the session starts from: first paints,
// caches and glyphs made by a few presses, then cleared.
bool WarmUp(Windows& w)
{
    const std::vector<QPoint> pixels = SessionPoints(kWarmUpPresses);
    Totals ignored;
    for (int k = 0; k < kWarmUpPresses; ++k) {
        if (const std::string error = PressBoth(w, pixels[static_cast<std::size_t>(k)], k % 2 == 0, ignored);
            !error.empty()) {
            failure = "warming up: " + error;
            return false;
        }
    }
    if (!ClearBoth(w)) {
        failure = "warming up: a clear was not painted";
        return false;
    }
    return true;
}

// The two windows on screen and warmed up; the session fails where a press
// or a clear is not painted.
std::string AroundPresses(int& argc, char** argv, const bench::RunBenchmarks& run)
{
    QApplication application(argc, argv);
    Windows built;
    if (!QTest::qWaitForWindowExposed(built.asBuilt.draw.get()) ||
        !QTest::qWaitForWindowExposed(built.fullRepaint.draw.get()))
        return "the drawing windows were never exposed";
    windows = &built;
    if (WarmUp(built))
        run();
    return failure;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::BenchMain(argc, argv, "xcb", AroundPresses);
}
