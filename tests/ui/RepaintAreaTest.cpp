// What a press, Clear or a color change sends to the screen: the drawing
// window repaints the device pixels that changed and next to nothing else,
// and what it repaints is what a repaint of the whole window would show.
//
// Seen from outside the widget: the window's backing store is filled with a
// color the drawing never uses, the action runs and its paints are done,
// and every device pixel no longer of that color is one that was painted.
// Run at several display scales (see CMakeLists.txt).
#include "ui/ControlPanel.h"
#include "ui/DeviceGrid.h"
#include "ui/Graph2D_Bezi.h"
#include "ui/ImageControl.h"

#include <QBackingStore>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

using namespace curvillon;

namespace {

// Something the drawing window is asked to do.
struct Action {
    enum class Kind {
        Press,
        Clear,
        Color
    };
    Kind kind;
    QPoint at;               // the surface pixel pressed
    std::uint32_t color = 0; // the confirmed color, 0x00BBGGRR
};

Action PressAt(int x, int y)
{
    return {Action::Kind::Press, {x, y}};
}
const Action kClear{Action::Kind::Clear, {}};
Action ColorOf(std::uint32_t color)
{
    return {Action::Kind::Color, {}, color};
}

using Actions = std::vector<Action>;

// Never drawn: neither white, nor the marker's or polygon's color, nor a curve
// color these cases choose.
const QRgb kUnpainted = qRgb(1, 254, 3);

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

// The picture before and after an action, and the window's device pixels
// after it, with the grid that maps one onto the other.
struct ActionSeen {
    const QImage& before;
    const QImage& after;
    QImage shown;
    DeviceGrid grid;

    [[nodiscard]] bool Painted(int x, int y) const { return shown.pixel(x, y) != kUnpainted; }
};

// The first device pixel that shows a changed picture pixel but was not
// painted, or was painted with anything but the picture pixel it shows;
// empty if none. Gathers the device pixels showing changed picture pixels.
QString FaultOfPaint(const ActionSeen& seen, Bounds& changed)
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
QString FaultOfExtent(const ActionSeen& seen, const Bounds& changed)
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

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Actions)

class RepaintAreaTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void paintsWhatChangedAndLittleElse_data();
    void paintsWhatChangedAndLittleElse();

private:
    void Run(const Action& action);
    static void Settle();
    void MarkWindowUnpainted();
    [[nodiscard]] QImage WindowAsShown() const;
    [[nodiscard]] DeviceGrid Grid() const;

    std::unique_ptr<TControl_Panel> panel_;
    std::unique_ptr<TDraw2D> draw_;
};

void RepaintAreaTest::init()
{
    panel_ = std::make_unique<TControl_Panel>();
    panel_->show();
    draw_ = std::make_unique<TDraw2D>(*panel_);
    draw_->show();
    QVERIFY(QTest::qWaitForWindowExposed(draw_.get()));
    Settle();
}

void RepaintAreaTest::cleanup()
{
    draw_.reset();
    panel_.reset();
}

void RepaintAreaTest::Run(const Action& action)
{
    switch (action.kind) {
    case Action::Kind::Press: {
        const int clicksBefore = draw_->ClickIndex();
        // The surface lies at (1, 1) inside the window's border.
        QTest::mouseClick(draw_->windowHandle(), Qt::LeftButton, Qt::NoModifier, action.at + QPoint(1, 1));
        QVERIFY2(draw_->ClickIndex() != clicksBefore, "the press did not reach the surface");
        break;
    }
    case Action::Kind::Clear:
        QTest::mouseClick(panel_->Button1, Qt::LeftButton);
        break;
    case Action::Kind::Color:
        emit panel_->curveColorChosen(action.color);
        break;
    }
    Settle();
}

// Every repaint asked for is painted before this returns.
void RepaintAreaTest::Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void RepaintAreaTest::MarkWindowUnpainted()
{
    QBackingStore* store = draw_->backingStore();
    const QRect whole(QPoint(0, 0), draw_->size());
    store->beginPaint(whole);
    {
        QPainter painter(store->paintDevice());
        painter.fillRect(whole, QColor(kUnpainted));
    }
    store->endPaint();
}

// The window's backing store, device pixel for device pixel. (Qt's offscreen
// screen grabs only the window's size in logical pixels of it.)
QImage RepaintAreaTest::WindowAsShown() const
{
    const auto* store = dynamic_cast<const QImage*>(draw_->backingStore()->paintDevice());
    if (store == nullptr)
        return {};
    return store->convertToFormat(QImage::Format_RGB32);
}

DeviceGrid RepaintAreaTest::Grid() const
{
    const double ratio = draw_->devicePixelRatioF();
    const QPointF origin = QPointF(draw_->Image1->mapTo(draw_.get(), QPoint(0, 0))) * ratio;
    return {ratio, origin, draw_->Image1->Picture().size()};
}

void RepaintAreaTest::paintsWhatChangedAndLittleElse_data()
{
    QTest::addColumn<Actions>("before");
    QTest::addColumn<Action>("action");

    const Actions segment{PressAt(60, 400), PressAt(150, 100), PressAt(300, 450), PressAt(420, 120)};
    const Actions threePoints(segment.begin(), segment.begin() + 3);
    Actions fivePoints = segment;
    fivePoints.push_back(PressAt(380, 300));

    QTest::newRow("a cross") << Actions{} << PressAt(100, 200);
    QTest::newRow("a second cross far from the first") << Actions{PressAt(10, 10)} << PressAt(480, 470);
    QTest::newRow("a cross too near the edge to be drawn") << Actions{} << PressAt(2, 250);
    QTest::newRow("the fourth press: polygon, curve, mirrored cross") << threePoints << segment[3];
    QTest::newRow("a continuation's first press") << segment << PressAt(380, 300);
    QTest::newRow("a continuation completing the next segment") << fivePoints << PressAt(250, 30);
    QTest::newRow("a segment whose mirrored point is off the surface")
        << Actions{PressAt(20, 20), PressAt(100, 300), PressAt(300, 300)} << PressAt(480, 480);
    QTest::newRow("Clear after a segment") << segment << kClear;
    QTest::newRow("Clear after a Clear") << Actions{PressAt(100, 200), kClear} << kClear;
    QTest::newRow("a color change") << Actions{PressAt(100, 200), PressAt(200, 100)} << ColorOf(0x0000A010);
    QTest::newRow("a segment in a chosen color")
        << Actions{ColorOf(0x0000A010), threePoints[0], threePoints[1], threePoints[2]} << segment[3];
}

void RepaintAreaTest::paintsWhatChangedAndLittleElse()
{
    QFETCH(Actions, before);
    QFETCH(Action, action);
    for (const Action& step : before) {
        Run(step);
        if (QTest::currentTestFailed())
            return;
    }
    MarkWindowUnpainted();
    const QImage pictureBefore = draw_->Image1->Picture().copy();
    Run(action);
    if (QTest::currentTestFailed())
        return;
    const ActionSeen seen{pictureBefore, draw_->Image1->Picture(), WindowAsShown(), Grid()};
    QVERIFY2(!seen.shown.isNull(), "the window's backing store is not an image");
    QCOMPARE(seen.shown.size(), draw_->size() * draw_->devicePixelRatioF());

    Bounds changed;
    const QString fault = FaultOfPaint(seen, changed);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QString extent = FaultOfExtent(seen, changed);
    QVERIFY2(extent.isEmpty(), qPrintable(extent));
}

QTEST_MAIN(RepaintAreaTest)
#include "RepaintAreaTest.moc"
