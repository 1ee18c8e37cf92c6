// Drawing from the keyboard through the real windows: the surface takes the
// focus with its window, keys set the very points presses set, and the
// crosshair shows over the picture, crisp on the device pixels, never in
// it. Run at several display scales (see CMakeLists.txt).

#include "DrawingComparison.h"
#include "Hand.h"
#include "ProgramWindows.h"
#include "WindowDevicePixels.h"
#include "support/CrosshairKeys.h"
#include "support/CrosshairShape.h"
#include "support/ProgramLayout.h"
#include "ui/AccessibleWindows.h"
#include "ui/DeviceGrid.h"
#include "ui/ImageControl.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

using namespace curvillon;
using namespace curvillon::steps;

Q_DECLARE_METATYPE(curvillon::steps::Steps)
Q_DECLARE_METATYPE(curvillon::steps::Points)
Q_DECLARE_METATYPE(curvillon::TScreenPoint)

namespace {

QString Described(const QPoint& at)
{
    return QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y());
}

QString Described(const Points& points)
{
    QStringList each;
    for (const TScreenPoint at : points)
        each << Described({at.x, at.y});
    return each.join(QStringLiteral(", "));
}

} // namespace

class KeyboardDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theSurfaceHasTheFocusWhileItsWindowIsActive();
    void keysSetThePointsPressesSet_data();
    void keysSetThePointsPressesSet();
    void theCrosshairShowsOverThePictureUntilAPress();
    void aLineAtTheEdgeOfTheCrosshairsWayShows_data();
    void aLineAtTheEdgeOfTheCrosshairsWayShows();
    void aMoveRepaintsTheCrosshairsPlacesOnly_data();
    void aMoveRepaintsTheCrosshairsPlacesOnly();
    void aScreenReaderIsToldWhereTheNextPointGoes();

private:
    void Play(const Steps& steps);
    // Whether every device pixel showing the surface shows `picture`, with
    // the crosshair over it where it is shown; empty if so.
    [[nodiscard]] QString ShownDifference(const QImage& picture, std::optional<TScreenPoint> crosshair) const;

    std::unique_ptr<ProgramWindows> windows_;
    std::unique_ptr<Hand> hand_;
    Points reported_; // presses the surface reported
};

// The program's own accessible windows, as it installs them.
void KeyboardDrawingTest::initTestCase()
{
    InstallAccessibleWindows();
}

void KeyboardDrawingTest::init()
{
    windows_ = std::make_unique<ProgramWindows>();
    QVERIFY(windows_->Show());
    hand_ = std::make_unique<Hand>(windows_->Panel(), windows_->Drawing());
    reported_.clear();
    connect(windows_->Drawing().Image1, &ImageControl::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                reported_.push_back({x, y});
            });
}

void KeyboardDrawingTest::cleanup()
{
    hand_.reset();
    windows_.reset();
}

// Every repaint asked for is painted before this returns.
void KeyboardDrawingTest::Play(const Steps& steps)
{
    hand_->Play(steps);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QString KeyboardDrawingTest::ShownDifference(const QImage& picture, std::optional<TScreenPoint> crosshair) const
{
    const QImage shown = WindowAsShown(windows_->Drawing());
    const DeviceGrid grid = SurfaceGrid(windows_->Drawing());
    int differ = 0;
    QString first;
    for (int y = grid.rows.First(); y < grid.rows.End(); ++y)
        for (int x = grid.columns.First(); x < grid.columns.End(); ++x) {
            const int column = *grid.columns.PixelAt(x);
            const int row = *grid.rows.PixelAt(y);
            std::optional<Rgb> over;
            if (crosshair)
                over = CrosshairPixel(*crosshair, column, row);
            const Rgb expected = over ? *over : PixelOf(picture, column, row);
            if (PixelOf(shown, x, y) == expected)
                continue;
            if (differ++ == 0)
                first = QStringLiteral("device pixel %1, showing surface pixel %2")
                            .arg(Described({x, y}), Described({column, row}));
        }
    if (differ == 0)
        return {};
    return QStringLiteral("%1 device pixel(s) differ, the first %2").arg(differ).arg(first);
}

// As the window system activates windows: the drawing window active, its
// surface has the keyboard; the panel active, the surface has not.
void KeyboardDrawingTest::theSurfaceHasTheFocusWhileItsWindowIsActive()
{
    for (int round = 0; round < 2; ++round) {
        windows_->Panel().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&windows_->Panel()));
        QVERIFY(!windows_->Drawing().Image1->hasFocus());
        windows_->Drawing().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&windows_->Drawing()));
        QVERIFY(windows_->Drawing().Image1->hasFocus());
    }
    // And by the steps the keyboard rows start with: a press on the window's
    // border (no point), then the wait for the focus.
    windows_->Panel().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&windows_->Panel()));
    Play(FocusDrawingWindow());
    QVERIFY(QTest::qWaitForWindowActive(&windows_->Drawing()));
    QVERIFY(windows_->Drawing().Image1->hasFocus());
    QVERIFY(reported_.empty());
}

void KeyboardDrawingTest::keysSetThePointsPressesSet_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Points>("points");
    for (const KeyedRow& row : KeyedDrawingRows())
        QTest::newRow(row.name.c_str()) << row.steps << row.points;
}

// The same presses reported, and the same pixels drawn, as the core draws
// for those points.
void KeyboardDrawingTest::keysSetThePointsPressesSet()
{
    QFETCH(Steps, steps);
    QFETCH(Points, points);
    Play(steps);
    QVERIFY2(
        reported_ == points,
        qPrintable(QStringLiteral("the surface reported %1, not %2").arg(Described(reported_), Described(points))));
    std::vector<SurfacePress> presses;
    for (const TScreenPoint at : points)
        presses.push_back({{at.x, at.y}, kStartupCurveColor});
    QCOMPARE(DifferingPixels(windows_->Drawing().Image1->Picture(), ReferenceDrawingOf(presses)), 0);
}

// Shown from the first key on, over the picture and on the device pixels
// that show the pixels it covers, whatever the picture has there; gone at
// the next press. The picture itself never holds it.
void KeyboardDrawingTest::theCrosshairShowsOverThePictureUntilAPress()
{
    // A segment with its polygon and curve under the crosshair's way.
    const Points segment{{200, 260}, {250, 200}, {300, 300}, {252, 250}};
    Play(ClicksAt(segment));
    const QImage drawn = windows_->Drawing().Image1->Picture();
    QString differs = ShownDifference(drawn, std::nullopt);
    QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("before any key: ") + differs));

    Play(FocusDrawingWindow());
    TScreenPoint at = kCrosshairStart;
    for (const TScreenPoint to : {TScreenPoint{251, 250}, TScreenPoint{250, 201}, TScreenPoint{3, 497},
                                  TScreenPoint{499, 0}, TScreenPoint{260, 262}}) {
        Play(CrosshairFromTo(at, to));
        at = to;
        QCOMPARE(windows_->Drawing().Image1->Picture(), drawn);
        differs = ShownDifference(drawn, at);
        QVERIFY2(differs.isEmpty(),
                 qPrintable(QStringLiteral("crosshair at %1: %2").arg(Described({at.x, at.y}), differs)));
    }

    Play(ClicksAt({{100, 100}}));
    differs = ShownDifference(windows_->Drawing().Image1->Picture(), std::nullopt);
    QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("after a press: ") + differs));
    QVERIFY(windows_->Drawing().Image1->Picture() != drawn);
}

// A line along the second row, or down the last column, of the surface
// pixels the crosshair's moves repaint, white all around it there, shows as
// it is: the first row of what is repainted is all one color, the rest is
// not. The segments' points lie too near the edges for any cross. The
// crosshair comes up from below, or across from the left, so that the line
// is on that row or column both of its whole way and of its last step.
void KeyboardDrawingTest::aLineAtTheEdgeOfTheCrosshairsWayShows_data()
{
    QTest::addColumn<Points>("segment");
    QTest::addColumn<TScreenPoint>("to");
    // What the segment draws on the crosshair's way: this line, nothing else.
    QTest::addColumn<QRect>("line");
    QTest::newRow("a row, the way's second")
        << Points{{50, 3}, {150, 3}, {447, 3}, {446, 3}} << TScreenPoint{kCrosshairStart.x, 11} << QRect(49, 3, 398, 1);
    QTest::newRow("a column, the way's last") << Points{{300, 2}, {300, 497}, {300, 2}, {300, 497}}
                                              << TScreenPoint{291, kCrosshairStart.y} << QRect(300, 1, 1, 496);
}

void KeyboardDrawingTest::aLineAtTheEdgeOfTheCrosshairsWayShows()
{
    QFETCH(Points, segment);
    QFETCH(TScreenPoint, to);
    QFETCH(QRect, line);
    constexpr int kReach = 9; // the crosshair's rim, out from its middle
    const QRect way = QRect(QPoint(kCrosshairStart.x - kReach, kCrosshairStart.y - kReach),
                            QPoint(kCrosshairStart.x + kReach, kCrosshairStart.y + kReach))
                          .united(QRect(QPoint(to.x - kReach, to.y - kReach), QPoint(to.x + kReach, to.y + kReach)));
    Play(ClicksAt(segment));
    const QImage drawn = windows_->Drawing().Image1->Picture();
    for (int y = way.top(); y <= way.bottom(); ++y)
        for (int x = way.left(); x <= way.right(); ++x)
            QVERIFY2((PixelOf(drawn, x, y) != kBackgroundColor) == line.contains(x, y),
                     qPrintable(QStringLiteral("the segment does not draw the line meant, at surface pixel %1")
                                    .arg(Described({x, y}))));
    QString differs = ShownDifference(drawn, std::nullopt);
    QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("before any key: ") + differs));

    Play(FocusDrawingWindow() + CrosshairFromTo(kCrosshairStart, to));
    QCOMPARE(windows_->Drawing().Image1->KeyboardPoint(), to);
    QCOMPARE(windows_->Drawing().Image1->Picture(), drawn);
    differs = ShownDifference(drawn, to);
    QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("crosshair there: ") + differs));
}

// The device pixels a move paints lie within the crosshair's old and new
// places, a device pixel to spare around each: a step, and a jump across
// the surface, which must not repaint the band between.
void KeyboardDrawingTest::aMoveRepaintsTheCrosshairsPlacesOnly_data()
{
    QTest::addColumn<Steps>("move");
    QTest::addColumn<TScreenPoint>("to");
    QTest::newRow("a pixel right") << Steps{Key(keys::kRight)} << TScreenPoint{101, 100};
    QTest::newRow("End, to the row's end") << Steps{Key(keys::kEnd)} << TScreenPoint{499, 100};
}

void KeyboardDrawingTest::aMoveRepaintsTheCrosshairsPlacesOnly()
{
    QFETCH(Steps, move);
    QFETCH(TScreenPoint, to);
    const TScreenPoint from{100, 100};
    Play(FocusDrawingWindow() + CrosshairFromTo(kCrosshairStart, from));
    MarkWindowUnpainted(windows_->Drawing());
    Play(move);
    QCOMPARE(windows_->Drawing().Image1->KeyboardPoint(), to);
    const QImage shown = WindowAsShown(windows_->Drawing());
    const DeviceGrid grid = SurfaceGrid(windows_->Drawing());
    // The device pixels showing the crosshair's square at `at`, and one more.
    const auto square = [&grid](TScreenPoint at) {
        constexpr int kReach = 9; // the crosshair's rim, out from its middle
        const auto [left, right] = grid.columns.DevicePixelsShowing(at.x - kReach, at.x + kReach + 1);
        const auto [top, bottom] = grid.rows.DevicePixelsShowing(at.y - kReach, at.y + kReach + 1);
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).adjusted(-1, -1, 1, 1);
    };
    const QRect before = square(from);
    const QRect after = square(to);
    int painted = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == kUnpainted)
                continue;
            ++painted;
            QVERIFY2(before.contains(x, y) || after.contains(x, y),
                     qPrintable(QStringLiteral("device pixel %1 was painted, outside the crosshair's places")
                                    .arg(Described({x, y}))));
        }
    QVERIFY(painted > 0);
}

// A screen reader finds the surface as a canvas named and described as ever,
// labelled by where the crosshair is and which point of the segment the next
// press sets. Each move of the crosshair and each change of the points
// changes the surface's value too, at which Orca reads the surface again,
// label first: a point set where the last one was must change it as well.
void KeyboardDrawingTest::aScreenReaderIsToldWhereTheNextPointGoes()
{
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(windows_->Drawing().Image1);
    QVERIFY(surface != nullptr);
    QCOMPARE(surface->role(), QAccessible::Canvas);
    QCOMPARE(surface->text(QAccessible::Name), QString::fromLatin1(drawing::kSurfaceName));
    QVERIFY2(surface->text(QAccessible::Description).contains(QStringLiteral("arrow keys")),
             qPrintable(surface->text(QAccessible::Description)));
    QVERIFY(surface->valueInterface() != nullptr);
    const auto labels = surface->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    const auto label = [&labels] { return labels.front().first->text(QAccessible::Name); };
    QCOMPARE(label(), QStringLiteral("x 250, y 250, next point 1 of 4"));

    struct Then {
        Steps steps;
        const char* label;
    };
    const std::vector<Then> turns{
        {FocusDrawingWindow() + Steps{Key(keys::kRight)}, "x 251, y 250, next point 1 of 4"},
        {{Key(keys::kSpace)}, "x 251, y 250, next point 2 of 4"},
        {ClicksAt({{10, 20}, {30, 40}}), "x 251, y 250, next point 4 of 4"},
        {{HoldKeys(kShift), Key(keys::kDown), ReleaseKeys()}, "x 251, y 260, next point 4 of 4"},
        {{Key(keys::kReturn)}, "x 251, y 260, next point 3 of 4"},
        {{OnPanel(panel::kClear), Click()}, "x 251, y 260, next point 1 of 4"},
    };
    for (const Then& then : turns) {
        const QVariant before = surface->valueInterface()->currentValue();
        Play(then.steps);
        QCOMPARE(label(), QString::fromLatin1(then.label));
        QVERIFY2(surface->valueInterface()->currentValue() != before, then.label);
    }
}

QTEST_MAIN(KeyboardDrawingTest)
#include "KeyboardDrawingTest.moc"
