/*
 * Drives the control panel and the drawing window with simulated mouse and keyboard input and
 * checks what a user would see and what the windows report. Each test works on a fresh pair of
 * windows held in windows_, enters points by presses and then reads the click index and the
 * surface's picture. Expected pictures are mostly not written down: a test lists its presses with
 * their colors, and the picture must differ in no pixel from the reference drawn from that list.
 * Callbacks set on the panel stand in for the color dialog's answer and for the end of the
 * program, and must be set before the click that triggers them.
 */
#include "DrawingComparison.h"
#include "PanelButton.h"
#include "ProgramWindows.h"
#include "ui/ColorSwatch.h"
#include "ui/ImageControl.h"

#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

using namespace curvillon;

// Qt Test calls a slot ending in _data once to fill a table, then runs the slot of the same name
// without the suffix once per row. init() and cleanup() surround every such run, so no row sees
// points or colors left by another.
class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpPlacesBothWindowsAndResetsTheDrawing();
    void buttonsHaveTheirCaptionsAndPlaces_data();
    void buttonsHaveTheirCaptionsAndPlaces();
    void doubleClickAddsTwoPoints();
    void pressAddsAPointOnlyInsideTheBorder_data();
    void pressAddsAPointOnlyInsideTheBorder();
    void pressBetweenPixelsTakesThePixelUnderThePointer();
    void pressOutsideThePictureAddsNoPoint_data();
    void pressOutsideThePictureAddsNoPoint();
    void pressesDrawWhatTheCoreDraws_data();
    void pressesDrawWhatTheCoreDraws();
    void surfaceIsShownPixelForPixel();
    void clearMidSegmentNeedsFourFreshPresses();
    void confirmedColorDrawsLaterCurvesAndShowsInTheSwatch();
    void cancelledColorChangesNothing();
    void dialogOpensOnTheColorConfirmedLast();
    void exitHidesTheDrawingWindowThenEndsTheProgram();
    void closingTheDrawingWindowOnlyHidesIt();
    void everyControlHasAnAccessibleName();
    void buttonsAreReachedByTabAndPressedBySpace();

private:
    // Takes surface pixels. Tests that aim at the window's border send window positions
    // themselves.
    void Press(QPoint surfacePixel);
    // Sends a press straight to the surface at `at`, in its own (fractional)
    // logical pixels, as the window system would with `held` buttons down.
    void SendPress(QPointF at, Qt::MouseButton button, Qt::MouseButtons held);
    [[nodiscard]] const QImage& Picture() const { return windows_->Drawing().Image1->Picture(); }

    // Empty outside a test, so Press(), SendPress() and Picture() may be called only between
    // init() and cleanup().
    std::unique_ptr<ProgramWindows> windows_;
};

void WindowsTest::init()
{
    windows_ = std::make_unique<ProgramWindows>();
    // A failure here keeps the test function from running, so the tests can rely on both windows
    // having been shown.
    QVERIFY(windows_->Show());
}

void WindowsTest::cleanup()
{
    // QVERIFY and QCOMPARE fail by returning from the test function, so this runs after a failed
    // test too.
    windows_.reset();
}

// Presses go to the drawing window and find their widget as real ones do.
// The surface lies at (1, 1) inside the window's border.
void WindowsTest::Press(QPoint surfacePixel)
{
    // Surface pixel (60, 300) goes out as window position (61, 301). With the offset no surface
    // pixel becomes (0, 0), which QTest would take for the window's centre.
    QTest::mouseClick(windows_->Drawing().windowHandle(), Qt::LeftButton, Qt::NoModifier, surfacePixel + QPoint(1, 1));
}

// Skips the window's search for the widget under the pointer, so a position outside the surface
// still reaches it, and keeps fractions, which the QPoint taken by QTest's mouse functions cannot
// hold.
void WindowsTest::SendPress(QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
{
    ImageControl* surface = windows_->Drawing().Image1;
    // The same point in the surface's, the window's and the screen's coordinates. `held` must
    // include `button`, as it gives the state after the press.
    QMouseEvent press(QEvent::MouseButtonPress, at, surface->mapTo(&windows_->Drawing(), at), surface->mapToGlobal(at),
                      button, held, Qt::NoModifier);
    // Delivered before the call returns, so the event can live on the stack and the result can be
    // checked at once.
    QApplication::sendEvent(surface, &press);
}

void WindowsTest::startUpPlacesBothWindowsAndResetsTheDrawing()
{
    QCOMPARE(windows_->Panel().windowTitle(), QStringLiteral("Control Panel"));
    QCOMPARE(windows_->Panel().pos(), QPoint(6, 77));
    QCOMPARE(windows_->Panel().size(), QSize(220, 125));
    QCOMPARE(windows_->Drawing().windowTitle(), QStringLiteral("Curvillon"));
    QCOMPARE(windows_->Drawing().pos(), QPoint(234, 77));
    QCOMPARE(windows_->Drawing().size(), QSize(502, 502));
    QVERIFY(windows_->Panel().isVisible());
    QVERIFY(windows_->Drawing().isVisible());

    // 502 is the 500 pixels of the surface plus one border pixel on each side.
    QCOMPARE(windows_->Drawing().Panel1->geometry(), QRect(0, 0, 502, 502));
    QCOMPARE(windows_->Drawing().Image1->geometry(), QRect(1, 1, 500, 500));
    QCOMPARE(windows_->Drawing().Image1->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(Picture().size(), QSize(500, 500));
    QCOMPARE(Picture().format(), QImage::Format_BGR888);
    QVERIFY(IsWhite(Picture()));
    // -1 means that no point is stored yet; the first press makes it 0.
    QCOMPARE(windows_->Drawing().ClickIndex(), -1);
    QCOMPARE(windows_->Drawing().CurveColor(), kStartupCurveColor);

    QCOMPARE(windows_->Panel().StaticText1->text(), QStringLiteral("Set Points by Mouse"));
    QCOMPARE(windows_->Panel().StaticText1->pos(), QPoint(20, 46));
    QCOMPARE(windows_->Panel().ColorIndicator->geometry(), QRect(96, 72, 81, 25));
    QCOMPARE(windows_->Panel().ColorIndicator->Color(), QColorOf(kStartupCurveColor));
    // Color() tells what the swatch holds, this what it paints. At a device pixel ratio of 1, (40,
    // 12) is the middle of its 81 by 25 pixels.
    QCOMPARE(windows_->Panel().ColorIndicator->grab().toImage().pixelColor(40, 12), QColorOf(kStartupCurveColor));
    // The dialog's own color starts out black, apart from the curve color in the swatch.
    QCOMPARE(windows_->Panel().ColorDialog1().currentColor(), QColor(Qt::black));
}

void WindowsTest::buttonsHaveTheirCaptionsAndPlaces_data()
{
    // A pointer to member, not a button: the table is filled before init() has made a panel to
    // take one from.
    QTest::addColumn<PanelButton>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Button1") << &TControl_Panel::Button1 << QStringLiteral("Clear") << QRect(13, 7, 66, 26);
    QTest::newRow("Button2") << &TControl_Panel::Button2 << QStringLiteral("Exit") << QRect(98, 7, 65, 26);
    QTest::newRow("Button4") << &TControl_Panel::Button4 << QStringLiteral("Curve Color") << QRect(8, 70, 81, 25);
}

void WindowsTest::buttonsHaveTheirCaptionsAndPlaces()
{
    QFETCH(const PanelButton, button);
    QFETCH(const QString, caption);
    QFETCH(const QRect, geometry);
    QCOMPARE((windows_->Panel().*button)->text(), caption);
    QCOMPARE((windows_->Panel().*button)->geometry(), geometry);
}

void WindowsTest::doubleClickAddsTwoPoints()
{
    QTest::mouseDClick(windows_->Drawing().windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(151, 151));
    // Both presses count, though they fall on the same pixel: the first takes the index from -1 to
    // 0, the second to 1.
    QCOMPARE(windows_->Drawing().ClickIndex(), 1);
}

// Window pixels: the surface lies at (1, 1) inside a border one pixel wide.
void WindowsTest::pressAddsAPointOnlyInsideTheBorder_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("addsAPoint");
    // (0, 0) itself would mean "the window's centre" to QTest.
    QTest::newRow("border top, left end") << QPoint(1, 0) << false;
    QTest::newRow("border left, top end") << QPoint(0, 1) << false;
    QTest::newRow("border top") << QPoint(250, 0) << false;
    QTest::newRow("border left") << QPoint(0, 250) << false;
    // The surface takes window columns and rows 1 to 500, so 501, the window's last, is border
    // again.
    QTest::newRow("border right") << QPoint(501, 250) << false;
    QTest::newRow("border bottom") << QPoint(250, 501) << false;
    QTest::newRow("border bottom right corner") << QPoint(501, 501) << false;
    QTest::newRow("surface pixel (0, 0)") << QPoint(1, 1) << true;
    QTest::newRow("surface pixel (499, 499)") << QPoint(500, 500) << true;
}

void WindowsTest::pressAddsAPointOnlyInsideTheBorder()
{
    QFETCH(const QPoint, at);
    QFETCH(const bool, addsAPoint);
    // `at` is a window position already; Press() would shift it by another pixel.
    QTest::mouseClick(windows_->Drawing().windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(windows_->Drawing().ClickIndex(), addsAPoint ? 0 : -1);
    // A cross that does not fit on the surface is not drawn, so a point on a
    // corner leaves it white: whichever, the picture is what the core draws.
    std::vector<SurfacePress> drawn;
    // For a press on the border the list stays empty and the reference is a blank surface.
    // Otherwise the offset comes off again: window (500, 500) is surface pixel (499, 499).
    if (addsAPoint)
        drawn.push_back({at - QPoint(1, 1), kStartupCurveColor});
    QCOMPARE(DifferingPixels(Picture(), ReferenceDrawingOf(drawn)), 0);
}

void WindowsTest::pressBetweenPixelsTakesThePixelUnderThePointer()
{
    // Both coordinates must be rounded down, to (120, 80); rounding to the nearest pixel would
    // turn 120.75 into 121.
    SendPress(QPointF(120.75, 80.5), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(DifferingPixels(Picture(), ReferenceDrawingOf({{{120, 80}, kStartupCurveColor}})), 0);
}

// While a button is held, the surface gets every press, wherever it is; only
// those over the picture are points.
void WindowsTest::pressOutsideThePictureAddsNoPoint_data()
{
    QTest::addColumn<QPointF>("at");
    // Cutting off the fraction would turn -0.5 into column 0 and wrongly add a point, so the range
    // must be checked on the fractional position or after rounding down.
    QTest::newRow("half a pixel left") << QPointF(-0.5, 40);
    QTest::newRow("above left") << QPointF(-3, -3);
    // The picture's columns end just before 500, so this is the first position past them.
    QTest::newRow("just right") << QPointF(500, 10);
    QTest::newRow("just below") << QPointF(250.5, 500.25);
    QTest::newRow("far below right") << QPointF(900, 700);
    QTest::newRow("far above") << QPointF(20, -200);
}

void WindowsTest::pressOutsideThePictureAddsNoPoint()
{
    QFETCH(const QPointF, at);
    // The right button goes down while the left is already held.
    SendPress(at, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    QCOMPARE(windows_->Drawing().ClickIndex(), -1);
    QVERIFY(IsWhite(Picture()));
}

// Each row makes the first presses of one chain: the fourth draws the first
// segment, the sixth the second.
void WindowsTest::pressesDrawWhatTheCoreDraws_data()
{
    // A finished segment hands its end on to the next one, so the index falls back to 1, not -1,
    // and two more presses are enough for another segment.
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("clickIndex");
    QTest::newRow("P0") << 1 << 0;
    QTest::newRow("P0, P1") << 2 << 1;
    QTest::newRow("P0 .. P2") << 3 << 2;
    QTest::newRow("first segment") << 4 << 1;
    QTest::newRow("second segment's P2") << 5 << 2;
    QTest::newRow("second segment") << 6 << 1;
}

void WindowsTest::pressesDrawWhatTheCoreDraws()
{
    QFETCH(const int, presses);
    QFETCH(const int, clickIndex);
    const QPoint chain[] = {{60, 300}, {110, 90}, {220, 120}, {260, 260}, {400, 430}, {450, 200}};
    std::vector<SurfacePress> drawn;
    // `presses` must not exceed the six points of the chain, as first() needs that many elements.
    for (const QPoint at : std::span(chain).first(static_cast<std::size_t>(presses))) {
        Press(at);
        drawn.push_back({at, kStartupCurveColor});
    }
    QCOMPARE(DifferingPixels(Picture(), ReferenceDrawingOf(drawn)), 0);
    QCOMPARE(windows_->Drawing().ClickIndex(), clickIndex);
}

// The surface on screen is the picture, one picture pixel to one logical
// pixel; at a higher device pixel ratio each becomes a block of equal pixels.
void WindowsTest::surfaceIsShownPixelForPixel()
{
    // Four presses put a whole curve on the surface, so the comparison covers more than white.
    for (const QPoint at : {QPoint{60, 300}, QPoint{110, 90}, QPoint{220, 120}, QPoint{260, 260}})
        Press(at);
    const QImage shown = windows_->Drawing().Image1->grab().toImage();
    // The edge of one picture pixel's block. The test expects a whole ratio: at 2 the grabbed
    // image is 1000 by 1000.
    const int ratio = qRound(shown.devicePixelRatio());
    QCOMPARE(shown.size(), QSize(500 * ratio, 500 * ratio));
    // The integer division finds the picture pixel behind a shown one: at ratio 2, shown columns 0
    // and 1 belong to column 0, 2 and 3 to column 1. The first difference ends the test.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (PixelOf(shown, x, y) != PixelOf(Picture(), x / ratio, y / ratio))
                QFAIL(qPrintable(QStringLiteral("shown pixel (%1, %2) differs").arg(x).arg(y)));
}

void WindowsTest::clearMidSegmentNeedsFourFreshPresses()
{
    // Three points leave the segment one press short.
    for (const QPoint at : {QPoint{60, 300}, QPoint{110, 90}, QPoint{220, 120}})
        Press(at);
    QTest::mouseClick(windows_->Panel().Button1, Qt::LeftButton);
    QCOMPARE(windows_->Drawing().ClickIndex(), -1);
    QVERIFY(IsWhite(Picture()));
    QCOMPARE(windows_->Drawing().CurveColor(), kStartupCurveColor);

    // Had Clear kept the three old points, the first fresh press would complete a segment with
    // them, and the picture would differ from the reference, which knows only the fresh ones.
    const QPoint fresh[] = {{300, 400}, {320, 300}, {420, 310}, {450, 420}};
    std::vector<SurfacePress> drawn;
    for (const QPoint at : fresh) {
        Press(at);
        drawn.push_back({at, kStartupCurveColor});
    }
    QCOMPARE(DifferingPixels(Picture(), ReferenceDrawingOf(drawn)), 0);
}

void WindowsTest::confirmedColorDrawsLaterCurvesAndShowsInTheSwatch()
{
    const QColor chosen(10, 120, 30);
    // The runner's return value is the user's answer: true confirms the color set in the dialog,
    // false cancels it.
    windows_->Panel().SetColorDialogRunner([&](QColorDialog& dialog) {
        dialog.setCurrentColor(chosen);
        return true;
    });

    const QPoint first[] = {{60, 300}, {110, 90}, {220, 120}, {260, 260}};
    for (const QPoint at : first)
        Press(at);
    // The color changes between two segments; the chain itself goes on from (260, 260).
    QTest::mouseClick(windows_->Panel().Button4, Qt::LeftButton);
    QCOMPARE(windows_->Drawing().CurveColor(), (Rgb{10, 120, 30}));
    QCOMPARE(windows_->Panel().ColorIndicator->Color(), chosen);

    Press({400, 430});
    Press({450, 200});
    // The first segment keeps its blue; the second is drawn in the new color.
    std::vector<SurfacePress> drawn;
    for (const QPoint at : first)
        drawn.push_back({at, kStartupCurveColor});
    drawn.push_back({{400, 430}, {10, 120, 30}});
    drawn.push_back({{450, 200}, {10, 120, 30}});
    QCOMPARE(DifferingPixels(Picture(), ReferenceDrawingOf(drawn)), 0);
}

void WindowsTest::cancelledColorChangesNothing()
{
    // The dialog is left holding the browsed color, so a panel that took it over regardless of the
    // answer would fail below.
    windows_->Panel().SetColorDialogRunner([](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(250, 0, 250)); // browsed, then cancelled
        return false;
    });
    QTest::mouseClick(windows_->Panel().Button4, Qt::LeftButton);
    QCOMPARE(windows_->Drawing().CurveColor(), kStartupCurveColor);
    // The swatch shows the curve color, not the dialog's black.
    QCOMPARE(windows_->Panel().ColorIndicator->Color(), QColorOf(kStartupCurveColor));
}

void WindowsTest::dialogOpensOnTheColorConfirmedLast()
{
    std::vector<QColor> openedOn;
    const auto answer = [&](const QColor& pick, bool confirm) {
        // The panel keeps the runner after this lambda returns, so `pick` and `confirm` are copied
        // into it. The dialog's color is recorded before the pick overwrites it.
        windows_->Panel().SetColorDialogRunner([&openedOn, pick, confirm](QColorDialog& dialog) {
            openedOn.push_back(dialog.currentColor());
            dialog.setCurrentColor(pick);
            return confirm;
        });
        windows_->Panel().ChangeColor();
    };
    answer(QColor(1, 2, 3), false);
    answer(QColor(200, 100, 0), true);
    answer(QColor(9, 9, 9), false);
    answer(QColor(0, 0, 0), false);

    // The second opening shows black again, not the cancelled (1, 2, 3). The third shows the
    // confirmed (200, 100, 0), and so does the fourth, as (9, 9, 9) was cancelled.
    const std::vector<QColor> expected{Qt::black, Qt::black, QColor(200, 100, 0), QColor(200, 100, 0)};
    QCOMPARE(openedOn, expected);
    QCOMPARE(windows_->Drawing().CurveColor(), (Rgb{200, 100, 0}));
    QCOMPARE(windows_->Panel().ColorIndicator->Color(), QColor(200, 100, 0));
}

void WindowsTest::exitHidesTheDrawingWindowThenEndsTheProgram()
{
    int ends = 0;
    bool drawingWindowHiddenFirst = false;
    windows_->Panel().SetProgramEnd([&] {
        ++ends;
        // Read inside the callback, because afterwards the order of hiding and ending could no
        // longer be told.
        drawingWindowHiddenFirst = !windows_->Drawing().isVisible();
    });
    Press({60, 300});
    QTest::mouseClick(windows_->Panel().Button2, Qt::LeftButton);
    QCOMPARE(ends, 1);
    QVERIFY(drawingWindowHiddenFirst);
}

void WindowsTest::closingTheDrawingWindowOnlyHidesIt()
{
    // Qt can end the program once the last visible window with this attribute closes; without it
    // the drawing window has no say in that.
    QVERIFY(!windows_->Drawing().testAttribute(Qt::WA_QuitOnClose));
    Press({60, 300});
    // Closing must not destroy the window, which the lines below go on using.
    QVERIFY(windows_->Drawing().close());
    QVERIFY(!windows_->Drawing().isVisible());

    // The hidden surface still takes the panel's commands.
    QTest::mouseClick(windows_->Panel().Button1, Qt::LeftButton);
    QVERIFY(IsWhite(Picture()));
    QCOMPARE(windows_->Drawing().ClickIndex(), -1);
}

void WindowsTest::everyControlHasAnAccessibleName()
{
    QCOMPARE(windows_->Drawing().Image1->accessibleName(), QStringLiteral("Drawing surface"));
    QCOMPARE(windows_->Panel().Button1->accessibleName(), QStringLiteral("Clear"));
    QCOMPARE(windows_->Panel().Button2->accessibleName(), QStringLiteral("Exit"));
    QCOMPARE(windows_->Panel().Button4->accessibleName(), QStringLiteral("Curve Color"));
    QCOMPARE(windows_->Panel().ColorIndicator->accessibleName(), QStringLiteral("Curve color"));
    QCOMPARE(windows_->Panel().ColorIndicator->accessibleDescription(), QStringLiteral("red 0, green 0, blue 200"));

    // The description follows the curve color.
    windows_->Panel().SetColorDialogRunner([](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(12, 34, 56));
        return true;
    });
    // The runner answers within this call, so the new description can be checked right after it.
    windows_->Panel().ChangeColor();
    QCOMPARE(windows_->Panel().ColorIndicator->accessibleDescription(), QStringLiteral("red 12, green 34, blue 56"));
}

void WindowsTest::buttonsAreReachedByTabAndPressedBySpace()
{
    QCOMPARE(windows_->Panel().Button1->nextInFocusChain(), windows_->Panel().Button2);
    // A widget gets keyboard focus only in an active window, and activation may come later through
    // the event loop, hence the waiting checks.
    windows_->Panel().activateWindow();
    windows_->Panel().Button1->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(windows_->Panel().Button1->hasFocus());

    QTest::keyClick(windows_->Panel().Button1, Qt::Key_Tab);
    QTRY_VERIFY(windows_->Panel().Button2->hasFocus());
    QTest::keyClick(windows_->Panel().Button2, Qt::Key_Tab);
    QTRY_VERIFY(windows_->Panel().Button4->hasFocus());
    // Tab from the last button returns to the first, so the three buttons form a closed ring.
    QTest::keyClick(windows_->Panel().Button4, Qt::Key_Tab);
    QTRY_VERIFY(windows_->Panel().Button1->hasFocus());

    // Space on the focused Clear button clears a half-entered segment.
    Press({60, 300});
    Press({110, 90});
    // A button reacts when Space is released; keyClick() sends both the press and the release.
    QTest::keyClick(windows_->Panel().Button1, Qt::Key_Space);
    QCOMPARE(windows_->Drawing().ClickIndex(), -1);
    QVERIFY(IsWhite(Picture()));
}

// Supplies main() with a QApplication. The moc file has to be included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(WindowsTest)
#include "WindowsTest.moc"
