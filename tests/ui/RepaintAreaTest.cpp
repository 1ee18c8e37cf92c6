// What a press, Clear or a color change sends to the screen: the drawing
// window repaints the device pixels that changed and next to nothing else,
// and what it repaints is what a repaint of the whole window would show.
//
// Seen from outside the widget: the window's backing store is filled with a
// color the drawing never uses, the action runs and its paints are done,
// and every device pixel no longer of that color is one that was painted.
// Run at several display scales (see CMakeLists.txt).
#include "Hand.h"
#include "ProgramWindows.h"
#include "WindowDevicePixels.h"
#include "support/HandSteps.h"
#include "support/ProgramLayout.h"
#include "ui/DeviceGrid.h"
#include "ui/ImageControl.h"

#include <QColor>
#include <QTest>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

using namespace curvillon;
using namespace curvillon::steps;

namespace {

const Steps kClear{OnPanel(panel::kClear), Click()};

// How many of the steps' clicks land on the surface: those that follow a
// move onto it.
int SurfaceClicks(const Steps& steps)
{
    int clicks = 0;
    bool onSurface = false;
    for (const Step& step : steps) {
        if (step.kind == Step::Kind::Move)
            onSurface = step.at.over == Place::Over::Surface;
        else if (step.kind == Step::Kind::Click && onSurface)
            ++clicks;
    }
    return clicks;
}

// The smallest rectangle holding a set of device pixels, grown by `margin`.
class Bounds {
public:
    void Add(int x, int y) { box_ = box_.united(QRect(x, y, 1, 1)); }
    [[nodiscard]] bool Contains(int x, int y, int margin) const
    {
        return !box_.isEmpty() && box_.adjusted(-margin, -margin, margin, margin).contains(x, y);
    }
    [[nodiscard]] const QRect& Box() const { return box_; }

private:
    QRect box_;
};

// The picture before and after what was watched, and the window's device pixels
// after it, with the grid that maps one onto the other.
struct Watched {
    const QImage& before;
    const QImage& after;
    QImage shown;
    DeviceGrid grid;

    [[nodiscard]] bool Painted(int x, int y) const { return shown.pixel(x, y) != kUnpainted; }
};

// The first device pixel that shows a changed picture pixel but was not
// painted, or was painted with anything but the picture pixel it shows;
// empty if none. Gathers the device pixels showing changed picture pixels.
QString FaultOfPaint(const Watched& seen, Bounds& changed)
{
    for (int y = 0; y < seen.shown.height(); ++y)
        for (int x = 0; x < seen.shown.width(); ++x) {
            const std::optional<int> column = seen.grid.columns.PixelAt(x);
            const std::optional<int> row = seen.grid.rows.PixelAt(y);
            if (!column || !row)
                continue;
            const QRgb pixel = seen.after.pixel(*column, *row);
            const bool pixelChanged = seen.before.pixel(*column, *row) != pixel;
            if (pixelChanged)
                changed.Add(x, y);
            if (pixelChanged && !seen.Painted(x, y))
                return QStringLiteral("device pixel (%1, %2) shows a changed pixel but was not painted").arg(x).arg(y);
            if (seen.Painted(x, y) && seen.shown.pixel(x, y) != (pixel | 0xFF000000u))
                return QStringLiteral("device pixel (%1, %2) was painted with something other than picture pixel "
                                      "(%3, %4)")
                    .arg(x)
                    .arg(y)
                    .arg(*column)
                    .arg(*row);
        }
    return {};
}

// The first device pixel anywhere in the window that was painted more than
// one device pixel beyond the changed pixels' bounding box (anywhere at all
// when nothing changed); empty if none.
QString FaultOfExtent(const Watched& seen, const Bounds& changed)
{
    for (int y = 0; y < seen.shown.height(); ++y)
        for (int x = 0; x < seen.shown.width(); ++x)
            if (seen.Painted(x, y) && !changed.Contains(x, y, 1))
                return QStringLiteral("device pixel (%1, %2) was painted, more than one device pixel beyond the "
                                      "changed pixels' bounding box (%3, %4) .. (%5, %6)")
                    .arg(x)
                    .arg(y)
                    .arg(changed.Box().left())
                    .arg(changed.Box().top())
                    .arg(changed.Box().right())
                    .arg(changed.Box().bottom());
    return {};
}

} // namespace

Q_DECLARE_METATYPE(curvillon::steps::Steps)

class RepaintAreaTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void paintsWhatChangedAndLittleElse_data();
    void paintsWhatChangedAndLittleElse();

private:
    // Plays the steps and waits for their paints; fails unless every click
    // the steps make on the surface reached it.
    void Play(const Steps& steps);
    static void Settle();

    std::unique_ptr<ProgramWindows> windows_;
    std::unique_ptr<Hand> hand_;
    int surfaceClicks_ = 0; // reported by the surface
};

void RepaintAreaTest::init()
{
    windows_ = std::make_unique<ProgramWindows>();
    QVERIFY(windows_->Show());
    hand_ = std::make_unique<Hand>(windows_->Panel(), windows_->Drawing());
    surfaceClicks_ = 0;
    connect(windows_->Drawing().Image1, &ImageControl::mouseDown, this, [this] { ++surfaceClicks_; });
    Settle();
}

void RepaintAreaTest::cleanup()
{
    hand_.reset();
    windows_.reset();
}

void RepaintAreaTest::Play(const Steps& steps)
{
    const int clicksBefore = surfaceClicks_;
    hand_->Play(steps);
    QCOMPARE(surfaceClicks_ - clicksBefore, SurfaceClicks(steps));
    Settle();
}
// Every repaint asked for is painted before this returns.
void RepaintAreaTest::Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void RepaintAreaTest::paintsWhatChangedAndLittleElse_data()
{
    QTest::addColumn<Steps>("before");
    // Then, watched: a color confirmed in the control panel, if valid (the
    // panel only passes it on, so it is emitted here rather than picked in
    // the panel's dialog), and a hand's steps.
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<Steps>("steps");

    const Points segment{{60, 400}, {150, 100}, {300, 450}, {420, 120}};
    const Steps threePoints = ClicksAt(FirstOf(segment, 3));
    const Steps fourth = ClicksAt({segment[3]});
    const Steps fivePoints = ClicksAt(Joined(segment, {{380, 300}}));
    const QColor none;
    const QColor green(16, 160, 0);
    constexpr int kLast = drawing::kSurfaceSide - 1;

    QTest::newRow("a cross") << Steps{} << none << ClicksAt({{100, 200}});
    QTest::newRow("a second cross far from the first") << ClicksAt({{10, 10}}) << none << ClicksAt({{480, 470}});
    QTest::newRow("a cross too near the edge to be drawn") << Steps{} << none << ClicksAt({{2, 250}});
    QTest::newRow("the fourth press: polygon, curve, mirrored cross") << threePoints << none << fourth;
    QTest::newRow("a continuation's first press") << ClicksAt(segment) << none << ClicksAt({{380, 300}});
    QTest::newRow("a continuation completing the next segment") << fivePoints << none << ClicksAt({{250, 30}});
    QTest::newRow("a segment whose mirrored point is off the surface")
        << ClicksAt({{20, 20}, {100, 300}, {300, 300}}) << none << ClicksAt({{480, 480}});
    // The continuation's curve bulges out across the last column (its
    // mirrored control point lies off the surface) and ends on the last row.
    QTest::newRow("a segment reaching the last column and the last row")
        << ClicksAt({{100, 100}, {200, 100}, {300, 250}, {436, 150}, {475, 480}}) << none << ClicksAt({{300, kLast}});
    // Changes whose first row is all one color while the rest is not: what is
    // shown there is the picture, not a fill of that color. The third cross
    // closes the one-pixel gap between the first two crosses' vertical arms,
    // so it changes its horizontal arm, all blue, and the gap's pixel in the
    // row below, alone in white.
    QTest::newRow("a cross closing the gap between two crosses' arms")
        << ClicksAt({{102, 71}, {102, 83}}) << none << ClicksAt({{102, 76}});
    // Along row 3, too near the top for any cross: the curve, one blue row,
    // and the polygon out to its third point, one pixel past the curve's end,
    // the only polygon pixel the curve leaves. The change is that one row, the
    // red pixel last; enlarged, the white rows above and below come with it.
    QTest::newRow("a segment along one row, the polygon a pixel past the curve")
        << ClicksAt({{50, 3}, {150, 3}, {447, 3}}) << none << ClicksAt({{446, 3}});
    QTest::newRow("Clear after a segment") << ClicksAt(segment) << none << kClear;
    QTest::newRow("Clear after a Clear") << ClicksAt({{100, 200}}) + kClear << none << kClear;
    QTest::newRow("a color change") << ClicksAt({{100, 200}, {200, 100}}) << green << Steps{};
    QTest::newRow("a segment in a chosen color") << threePoints << green << fourth;
}

void RepaintAreaTest::paintsWhatChangedAndLittleElse()
{
    QFETCH(Steps, before);
    QFETCH(QColor, chosen);
    QFETCH(Steps, steps);
    Play(before);
    if (QTest::currentTestFailed())
        return;
    MarkWindowUnpainted(windows_->Drawing());
    const QImage pictureBefore = windows_->Drawing().Image1->Picture().copy();
    if (chosen.isValid()) {
        emit windows_->Panel().curveColorChosen(static_cast<std::uint32_t>(chosen.red()) |
                                                static_cast<std::uint32_t>(chosen.green()) << 8U |
                                                static_cast<std::uint32_t>(chosen.blue()) << 16U);
        Settle();
    }
    Play(steps);
    if (QTest::currentTestFailed())
        return;
    const Watched seen{pictureBefore, windows_->Drawing().Image1->Picture(), WindowAsShown(windows_->Drawing()),
                       SurfaceGrid(windows_->Drawing())};
    QVERIFY2(!seen.shown.isNull(), "the window's backing store is not an image");
    QCOMPARE(seen.shown.size(), windows_->Drawing().size() * windows_->Drawing().devicePixelRatioF());

    Bounds changed;
    const QString fault = FaultOfPaint(seen, changed);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QString extent = FaultOfExtent(seen, changed);
    QVERIFY2(extent.isEmpty(), qPrintable(extent));
}

QTEST_MAIN(RepaintAreaTest)
#include "RepaintAreaTest.moc"
