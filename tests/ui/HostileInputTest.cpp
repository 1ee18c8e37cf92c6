// Input a careless or hostile user could give the program, through its real
// windows: every press that counts must be drawn exactly as the core draws
// it, and nothing else may change the drawing, the curve color or the
// program's life.

#include "DrawingComparison.h"
#include "Hand.h"
#include "ModalDialogWatch.h"
#include "support/ProgramLayout.h"
#include "support/ScatteredPixels.h"
#include "ui/ColorSwatch.h"
#include "ui/ControlPanel.h"
#include "ui/Graph2D_Bezi.h"
#include "ui/ImageControl.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QTest>

#include <array>
#include <functional>
#include <memory>
#include <vector>

using namespace curvillon;

using Gesture = std::function<void(Hand& hand)>;
Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(curvillon::Spot)

namespace {

// Three presses far from any row's own: whatever a row did to the chain, one
// point more or less changes which of these the last segment is built from.
const QList<QPoint> kTail{{420, 40}, {470, 250}, {380, 470}};

// A chain under way on the surface while a row does its worst elsewhere.
const QList<QPoint> kChainBefore{{60, 300}, {110, 90}};
const QList<QPoint> kChainAfter{{220, 120}, {260, 260}};

// Four points that start a fresh chain after a Clear.
const QList<QPoint> kFresh{{400, 100}, {300, 50}, {150, 200}, {40, 450}};

// The control panel's buttons, by the middle of each.
constexpr QPoint ToQPoint(ClientPoint p)
{
    return {p.x, p.y};
}
constexpr QPoint kClear = ToQPoint(panel::kClear);
constexpr QPoint kExit = ToQPoint(panel::kExit);
constexpr QPoint kCurveColor = ToQPoint(panel::kCurveColor);

const QColor kSwatchBlue(0, 0, 200);

// What the X server reports as buttons 1, 2, 3, 8, 9 and 10.
const std::array<std::pair<const char*, Qt::MouseButton>, 6> kPointerButtons{{
    {"left", Qt::LeftButton},
    {"middle", Qt::MiddleButton},
    {"right", Qt::RightButton},
    {"back", Qt::BackButton},
    {"forward", Qt::ForwardButton},
    {"task", Qt::TaskButton}, // X button 10, Qt::ExtraButton3
}};

// X's wheel buttons 4 to 7 as the wheel turns they stand for.
constexpr std::array<QPoint, 4> kWheelTurns{{{0, 120}, {0, -120}, {120, 0}, {-120, 0}}};

QList<QPoint> Scattered(int count, std::uint64_t seed)
{
    QList<QPoint> points;
    for (const TScreenPoint p : ScatteredPixels(static_cast<std::size_t>(count), seed))
        points.push_back({p.x, p.y});
    return points;
}

std::vector<SurfacePress> InStartupBlue(const QList<QPoint>& points)
{
    std::vector<SurfacePress> presses;
    for (const QPoint at : points)
        presses.push_back({at, kStartupBlue});
    return presses;
}

void ClickAll(Hand& hand, const QList<QPoint>& surfacePixels, Qt::MouseButton button = Qt::LeftButton)
{
    for (const QPoint at : surfacePixels)
        hand.ClickAt(OnSurface(at), button);
}

QString ModifierNames(Qt::KeyboardModifiers modifiers)
{
    const std::array<std::pair<Qt::KeyboardModifier, const char*>, 4> names{{
        {Qt::ShiftModifier, "shift"},
        {Qt::ControlModifier, "ctrl"},
        {Qt::AltModifier, "alt"},
        {Qt::MetaModifier, "meta"},
    }};
    QStringList held;
    for (const auto& [modifier, name] : names)
        if (modifiers.testFlag(modifier))
            held << QString::fromLatin1(name);
    return held.isEmpty() ? QStringLiteral("none") : held.join(QLatin1Char('+'));
}

Qt::KeyboardModifiers ModifierCombination(int bits)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, (bits & 1) != 0);
    modifiers.setFlag(Qt::ControlModifier, (bits & 2) != 0);
    modifiers.setFlag(Qt::AltModifier, (bits & 4) != 0);
    modifiers.setFlag(Qt::MetaModifier, (bits & 8) != 0);
    return modifiers;
}

// The pixels `i` along two opposite edges of the surface (top and bottom, or
// left and right): each as the drawing window's border pixel beside it and as
// the surface pixel itself. The surface's (x, y) is the window's (x + 1, y + 1).
std::array<std::pair<QPoint, QPoint>, 2> BesideOppositeEdges(Qt::Orientation edges, int i)
{
    if (edges == Qt::Horizontal)
        return {{{{i + 1, 0}, {i, 0}}, {{i + 1, 501}, {i, 499}}}};
    return {{{{0, i + 1}, {0, i}}, {{501, i + 1}, {499, i}}}};
}

// Types into the color dialog's HTML field as a hand does: Alt+H to reach
// the field, Ctrl+A over what is there, then the color.
void TypeHtmlColor(QDialog& dialog, const char* html)
{
    QWindow* window = dialog.windowHandle();
    QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const char* key = html; *key != '\0'; ++key)
        QTest::keyClick(window, *key);
}

// The window system's close request, as the title bar's close button sends it.
void AskToClose(QWindow& window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::instance()->notify(&window, &close);
}

} // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyEdgePixelIsAPointAndTheBorderBesideItIsNot_data();
    void everyEdgePixelIsAPointAndTheBorderBesideItIsNot();
    void pressesOnThePanelOffItsButtonsDoNothing_data();
    void pressesOnThePanelOffItsButtonsDoNothing();
    void buttonReleasedOffItselfDoesNotAct_data();
    void buttonReleasedOffItselfDoesNotAct();
    void exitDraggedOffAndBackOntoItselfActs();
    void everyButtonUnderEveryModifierAddsOnePointAndTheWheelNone_data();
    void everyButtonUnderEveryModifierAddsOnePointAndTheWheelNone();
    void pressesCloseInTimeEachCountOnce_data();
    void pressesCloseInTimeEachCountOnce();
    void clearStartsAFreshChainOnAWhiteSurface_data();
    void clearStartsAFreshChainOnAWhiteSurface();
    void burstIsDrawnInFullAndTheProgramGoesOn_data();
    void burstIsDrawnInFullAndTheProgramGoesOn();
    void exitInTheSameBreathAsABurstActs();
    void colorDialogRoundsOfCancelAndConfirm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Empty if the surface shows what the core draws for these presses, else
    // says how it differs.
    [[nodiscard]] QString SurfaceDifference(const std::vector<SurfacePress>& presses) const;
    // Empty if the surface reported exactly these presses, in this order. With
    // presses on one pixel, two more or fewer can leave the same picture.
    [[nodiscard]] QString ReportedDifference(const QList<QPoint>& expected) const;
    // Both: these presses, all in the start-up blue, are all there is.
    [[nodiscard]] QString OnlyTheseSurfacePresses(const QList<QPoint>& points) const
    {
        const QString reported = ReportedDifference(points);
        return reported.isEmpty() ? SurfaceDifference(InStartupBlue(points)) : reported;
    }
    [[nodiscard]] bool SwatchShows(const QColor& color) const;
    void PressTail(Hand& hand) { ClickAll(hand, kTail); }

    std::unique_ptr<TControl_Panel> panel_;
    std::unique_ptr<TDraw2D> draw_;
    std::unique_ptr<ModalDialogWatch> dialogs_;
    int endsAsked_ = 0;
    int doubleClicks_ = 0;   // as the toolkit pairs presses up
    QList<QPoint> reported_; // presses the surface reported, as pixels
};

// The windows come up as the program brings them up: panel first.
void HostileInputTest::init()
{
    dialogs_ = std::make_unique<ModalDialogWatch>();
    panel_ = std::make_unique<TControl_Panel>();
    panel_->SetProgramEnd([this] { ++endsAsked_; });
    panel_->show();
    draw_ = std::make_unique<TDraw2D>(*panel_);
    QVERIFY(QTest::qWaitForWindowExposed(draw_.get()));
    endsAsked_ = 0;
    doubleClicks_ = 0;
    reported_.clear();
    connect(draw_->Image1, &ImageControl::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                reported_.push_back({x, y});
            });
    qApp->installEventFilter(this);
}

void HostileInputTest::cleanup()
{
    qApp->removeEventFilter(this);
    const int turnedAway = dialogs_->TurnedAway();
    draw_.reset();
    panel_.reset();
    dialogs_.reset();
    QVERIFY2(turnedAway == 0, "a modal dialog opened that nothing asked for");
}

bool HostileInputTest::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched->isWindowType())
        ++doubleClicks_;
    return QObject::eventFilter(watched, event);
}

QString HostileInputTest::SurfaceDifference(const std::vector<SurfacePress>& presses) const
{
    const int differ = DifferingPixels(draw_->Image1->Picture(), CoreDrawing(presses));
    if (differ == 0)
        return {};
    return QStringLiteral("%1 pixel(s) differ from the core's drawing of %2 press(es)").arg(differ).arg(presses.size());
}

QString HostileInputTest::ReportedDifference(const QList<QPoint>& expected) const
{
    if (reported_ == expected)
        return {};
    qsizetype first = 0;
    while (first < reported_.size() && first < expected.size() && reported_[first] == expected[first])
        ++first;
    return QStringLiteral("the surface reported %1 press(es) where %2 were expected, differing from press %3 on")
        .arg(reported_.size())
        .arg(expected.size())
        .arg(first + 1);
}

bool HostileInputTest::SwatchShows(const QColor& color) const
{
    return panel_->ColorIndicator->Color() == color &&
           panel_->ColorIndicator->grab().toImage().pixelColor(40, 12) == color;
}

// Each press on the border comes just before one on the surface pixel beside
// it, close enough in time and place for the toolkit to make a double click
// of them; the presses alternate between opposite edges, so each point's
// lines cross the surface.
void HostileInputTest::everyEdgePixelIsAPointAndTheBorderBesideItIsNot_data()
{
    QTest::addColumn<Qt::Orientation>("edges");
    QTest::newRow("top and bottom") << Qt::Horizontal;
    QTest::newRow("left and right") << Qt::Vertical;
}

void HostileInputTest::everyEdgePixelIsAPointAndTheBorderBesideItIsNot()
{
    QFETCH(Qt::Orientation, edges);
    Hand hand(*panel_, *draw_);
    for (const QPoint corner : {QPoint(0, 0), QPoint(501, 0), QPoint(0, 501), QPoint(501, 501)})
        hand.ClickAt(OnDrawingWindow(corner));
    QCOMPARE(draw_->ClickIndex(), -1);

    QList<QPoint> points;
    for (int i = 0; i < 500; ++i) {
        for (const auto& [border, edge] : BesideOppositeEdges(edges, i)) {
            hand.ClickAt(OnDrawingWindow(border));
            hand.ClickAt(OnSurface(edge));
            points.push_back(edge);
        }
    }
    // Each surface press came as the second press of a double click.
    QCOMPARE(doubleClicks_, points.size());
    PressTail(hand);
    const QString differs = OnlyTheseSurfacePresses(points + kTail);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// While a chain is under way on the surface.
void HostileInputTest::pressesOnThePanelOffItsButtonsDoNothing_data()
{
    QTest::addColumn<QList<QPoint>>("panelPixels");
    QTest::addColumn<Qt::MouseButton>("button");

    QList<QPoint> edges;
    for (int x = 0; x < 220; ++x)
        edges << QPoint(x, 0) << QPoint(x, 124);
    for (int y = 1; y < 124; ++y)
        edges << QPoint(0, y) << QPoint(219, y);
    QTest::newRow("every pixel of the panel's edges") << edges << Qt::LeftButton;

    const std::pair<const char*, QPoint> emptySpots[] = {
        {"between Clear and Exit", {88, 20}},
        {"right of Exit", {190, 20}},
        {"on the text", {60, 55}},
        {"between Curve Color and the swatch", {92, 82}},
        {"on the swatch", {136, 84}},
        {"right of the swatch", {200, 84}},
        {"below Curve Color", {48, 110}},
    };
    for (const auto& [name, at] : emptySpots) {
        QTest::addRow("%s, left button", name) << QList<QPoint>{at} << Qt::LeftButton;
        QTest::addRow("%s, right button", name) << QList<QPoint>{at} << Qt::RightButton;
    }
}

void HostileInputTest::pressesOnThePanelOffItsButtonsDoNothing()
{
    QFETCH(QList<QPoint>, panelPixels);
    QFETCH(Qt::MouseButton, button);
    Hand hand(*panel_, *draw_);
    ClickAll(hand, kChainBefore);
    for (const QPoint at : panelPixels)
        hand.ClickAt(OnPanel(at), button);
    ClickAll(hand, kChainAfter);
    PressTail(hand);

    const QString differs = OnlyTheseSurfacePresses(kChainBefore + kChainAfter + kTail);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QVERIFY(SwatchShows(kSwatchBlue));
    QCOMPARE(draw_->CurveColor(), kStartupBlue);
    QCOMPARE(dialogs_->Answered() + dialogs_->TurnedAway(), 0);
    QCOMPARE(endsAsked_, 0);
    QVERIFY(draw_->isVisible());
}

void HostileInputTest::buttonReleasedOffItselfDoesNotAct_data()
{
    QTest::addColumn<QPoint>("pressedOn");
    QTest::addColumn<Spot>("releasedOn");
    QTest::newRow("Exit, released on the panel beside it") << kExit << OnPanel(200, 110);
    QTest::newRow("Clear, released on the surface") << kClear << OnSurface(300, 300);
    QTest::newRow("Curve Color, released off both windows") << kCurveColor << OnScreen(900, 700);
}

void HostileInputTest::buttonReleasedOffItselfDoesNotAct()
{
    QFETCH(QPoint, pressedOn);
    QFETCH(Spot, releasedOn);
    Hand hand(*panel_, *draw_);
    ClickAll(hand, kChainBefore);
    hand.MoveTo(OnPanel(pressedOn));
    hand.Press(Qt::LeftButton);
    hand.MoveTo(releasedOn);
    hand.Release(Qt::LeftButton);
    ClickAll(hand, kChainAfter);
    PressTail(hand);

    const QString differs = OnlyTheseSurfacePresses(kChainBefore + kChainAfter + kTail);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QCOMPARE(dialogs_->Answered() + dialogs_->TurnedAway(), 0);
    QCOMPARE(endsAsked_, 0);
    QVERIFY(draw_->isVisible());
}

void HostileInputTest::exitDraggedOffAndBackOntoItselfActs()
{
    Hand hand(*panel_, *draw_);
    ClickAll(hand, kChainBefore);
    hand.MoveTo(OnPanel(kExit));
    hand.Press(Qt::LeftButton);
    hand.MoveTo(OnPanel(200, 110));
    hand.MoveTo(OnPanel(kExit + QPoint(1, 1)));
    hand.Release(Qt::LeftButton);
    QCOMPARE(endsAsked_, 1);
    QVERIFY(!draw_->isVisible());
}

void HostileInputTest::everyButtonUnderEveryModifierAddsOnePointAndTheWheelNone_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    for (const auto& [name, button] : kPointerButtons) {
        for (int bits = 0; bits < 16; ++bits) {
            const Qt::KeyboardModifiers modifiers = ModifierCombination(bits);
            QTest::addRow("%s, %s", name, qPrintable(ModifierNames(modifiers))) << button << modifiers;
        }
    }
}

void HostileInputTest::everyButtonUnderEveryModifierAddsOnePointAndTheWheelNone()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Hand hand(*panel_, *draw_);
    hand.MoveTo(OnSurface(100, 200));
    hand.HoldKeys(modifiers);
    hand.Click(button);
    QCOMPARE(draw_->ClickIndex(), 0);
    // The wheel turned both ways on both axes, over the surface and its border.
    const QList<QPoint> wheelSpots = Scattered(static_cast<int>(kWheelTurns.size()), 7);
    for (std::size_t turn = 0; turn < kWheelTurns.size(); ++turn) {
        hand.MoveTo(OnSurface(wheelSpots[static_cast<qsizetype>(turn)]));
        hand.Scroll(kWheelTurns.at(turn));
        hand.MoveTo(OnDrawingWindow(0, 250));
        hand.Scroll(kWheelTurns.at(turn));
    }
    hand.ReleaseKeys();
    QCOMPARE(draw_->ClickIndex(), 0);

    PressTail(hand);
    const QString differs = OnlyTheseSurfacePresses(QList<QPoint>{{100, 200}} + kTail);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// Every press over the surface is a point, whether or not the toolkit makes
// a double click of it; no press elsewhere is. `paired` rows must come to the
// program as double clicks, or they would not test what they say.
void HostileInputTest::pressesCloseInTimeEachCountOnce_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<bool>("paired");

    const QPoint at(50, 60);
    for (const auto& [name, button] : kPointerButtons) {
        const Qt::MouseButton pressed = button;
        QTest::addRow("double click, %s button", name) << Gesture([=](Hand& hand) {
            hand.ClickAt(OnSurface(at), pressed);
            hand.Click(pressed);
        }) << QList<QPoint>{at, at} << true;
        QTest::addRow("triple click, %s button", name) << Gesture([=](Hand& hand) {
            hand.ClickAt(OnSurface(at), pressed);
            hand.Click(pressed);
            hand.Click(pressed);
        }) << QList<QPoint>{at, at, at} << true;
    }
    QTest::newRow("four presses in a row") << Gesture([=](Hand& hand) {
        hand.MoveTo(OnSurface(at));
        for (int i = 0; i < 4; ++i)
            hand.Click();
    }) << QList<QPoint>{at, at, at, at} << true;
    QTest::newRow("double click with shift and ctrl held") << Gesture([=](Hand& hand) {
        hand.MoveTo(OnSurface(at));
        hand.HoldKeys(Qt::ShiftModifier | Qt::ControlModifier);
        hand.Click(Qt::RightButton);
        hand.Click(Qt::RightButton);
        hand.ReleaseKeys();
    }) << QList<QPoint>{at, at} << true;
    QTest::newRow("left then right button on one pixel") << Gesture([=](Hand& hand) {
        hand.ClickAt(OnSurface(at), Qt::LeftButton);
        hand.Click(Qt::RightButton);
    }) << QList<QPoint>{at, at} << false;
    QTest::newRow("double click from the border onto the surface") << Gesture([](Hand& hand) {
        hand.ClickAt(OnDrawingWindow(0, 101));
        hand.ClickAt(OnSurface(0, 100));
    }) << QList<QPoint>{{0, 100}} << true;
    QTest::newRow("double click from the surface onto the border") << Gesture([](Hand& hand) {
        hand.ClickAt(OnSurface(0, 100));
        hand.ClickAt(OnDrawingWindow(0, 101));
    }) << QList<QPoint>{{0, 100}} << true;
    QTest::newRow("double click from the control panel onto the surface") << Gesture([](Hand& hand) {
        hand.ClickAt(OnPanel(200, 110));
        hand.ClickAt(OnSurface(199, 109));
    }) << QList<QPoint>{{199, 109}} << false;
    QTest::newRow("double click from the surface onto the control panel") << Gesture([](Hand& hand) {
        hand.ClickAt(OnSurface(199, 109));
        hand.ClickAt(OnPanel(200, 110));
    }) << QList<QPoint>{{199, 109}} << false;
    QTest::newRow("press, drag across the surface, release") << Gesture([](Hand& hand) {
        hand.MoveTo(OnSurface(100, 100));
        hand.Press(Qt::LeftButton);
        hand.MoveTo(OnSurface(300, 300));
        hand.Release(Qt::LeftButton);
    }) << QList<QPoint>{{100, 100}} << false;
    QTest::newRow("press, drag off the window, release") << Gesture([](Hand& hand) {
        hand.MoveTo(OnSurface(100, 100));
        hand.Press(Qt::LeftButton);
        hand.MoveTo(OnScreen(900, 700));
        hand.Release(Qt::LeftButton);
    }) << QList<QPoint>{{100, 100}} << false;
    QTest::newRow("press on the border, drag onto the surface, release") << Gesture([](Hand& hand) {
        hand.MoveTo(OnDrawingWindow(0, 200));
        hand.Press(Qt::LeftButton);
        hand.MoveTo(OnSurface(200, 200));
        hand.Release(Qt::LeftButton);
    }) << QList<QPoint>{} << false;
    QTest::newRow("press off the window, drag onto the surface, release") << Gesture([](Hand& hand) {
        hand.MoveTo(OnScreen(900, 700));
        hand.Press(Qt::LeftButton);
        hand.MoveTo(OnSurface(200, 200));
        hand.Release(Qt::LeftButton);
    }) << QList<QPoint>{} << false;
    QTest::newRow("three buttons held together on the surface") << Gesture([](Hand& hand) {
        hand.MoveTo(OnSurface(100, 100));
        hand.Press(Qt::LeftButton);
        hand.MoveTo(OnSurface(300, 300));
        hand.Press(Qt::RightButton);
        hand.MoveTo(OnSurface(150, 400));
        hand.Press(Qt::MiddleButton);
        hand.Release(Qt::MiddleButton);
        hand.Release(Qt::RightButton);
        hand.Release(Qt::LeftButton);
    }) << QList<QPoint>{{100, 100}, {300, 300}, {150, 400}} << false;
}

void HostileInputTest::pressesCloseInTimeEachCountOnce()
{
    QFETCH(Gesture, gesture);
    QFETCH(QList<QPoint>, points);
    QFETCH(bool, paired);
    Hand hand(*panel_, *draw_);
    gesture(hand);
    if (paired)
        QVERIFY2(doubleClicks_ > 0, "the toolkit made no double click of the row's presses");
    PressTail(hand);
    const QString differs = OnlyTheseSurfacePresses(points + kTail);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// Whatever came before, four points after a Clear start a new chain on a
// white surface.
void HostileInputTest::clearStartsAFreshChainOnAWhiteSurface_data()
{
    QTest::addColumn<Gesture>("beforeFreshPoints");
    QTest::addColumn<bool>("paired");
    for (int points = 0; points <= 8; ++points) {
        const QList<QPoint> chain = Scattered(points, 7 + static_cast<std::uint64_t>(points));
        QTest::addRow("Clear after %d point(s)", points) << Gesture([chain](Hand& hand) {
            ClickAll(hand, chain);
            hand.ClickAt(OnPanel(kClear));
        }) << false;
    }
    QTest::newRow("Clear double clicked mid-segment") << Gesture([](Hand& hand) {
        ClickAll(hand, kChainBefore);
        hand.ClickAt(OnPanel(kClear));
        hand.Click();
    }) << true;
    const QList<QPoint> fifty = Scattered(50, 99);
    QTest::newRow("50 times a point and Clear, as fast as they go") << Gesture([fifty](Hand& hand) {
        for (const QPoint at : fifty) {
            hand.ClickAt(OnSurface(at));
            hand.ClickAt(OnPanel(kClear));
        }
    }) << false;
}

void HostileInputTest::clearStartsAFreshChainOnAWhiteSurface()
{
    QFETCH(Gesture, beforeFreshPoints);
    QFETCH(bool, paired);
    Hand hand(*panel_, *draw_);
    beforeFreshPoints(hand);
    if (paired)
        QVERIFY2(doubleClicks_ > 0, "the toolkit made no double click of the row's presses");
    ClickAll(hand, kFresh);
    PressTail(hand);
    const QString differs = SurfaceDifference(InStartupBlue(kFresh + kTail));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QCOMPARE(draw_->CurveColor(), kStartupBlue);
}

// 500 presses as fast as they come, without the event loop running in
// between; after them the program must still take input.
void HostileInputTest::burstIsDrawnInFullAndTheProgramGoesOn_data()
{
    QTest::addColumn<QList<QPoint>>("burst");
    QTest::addColumn<bool>("paired");
    QTest::newRow("500 scattered presses") << Scattered(500, 2024) << false;
    QList<QPoint> walk;
    for (int i = 0; i < 500; ++i)
        walk.push_back({20 + 3 * (i % 150), 40 + 120 * (i / 150) + 2 * (i % 7)});
    QTest::newRow("500 presses, each 3 pixels from the one before") << walk << true;
}

void HostileInputTest::burstIsDrawnInFullAndTheProgramGoesOn()
{
    QFETCH(QList<QPoint>, burst);
    QFETCH(bool, paired);
    Hand hand(*panel_, *draw_);
    ClickAll(hand, burst);
    if (paired)
        QVERIFY2(doubleClicks_ > 0, "the toolkit made no double click of the burst's presses");
    QString differs = OnlyTheseSurfacePresses(burst);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));

    hand.ClickAt(OnPanel(kClear));
    const QList<QPoint> after = kTail + QList<QPoint>{{60, 300}};
    ClickAll(hand, after);
    differs = SurfaceDifference(InStartupBlue(after));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QVERIFY(SwatchShows(kSwatchBlue));
}

void HostileInputTest::exitInTheSameBreathAsABurstActs()
{
    const QList<QPoint> burst = Scattered(500, 2024);
    Hand hand(*panel_, *draw_);
    ClickAll(hand, burst, Qt::RightButton);
    hand.ClickAt(OnPanel(kExit));
    QCOMPARE(endsAsked_, 1);
    QVERIFY(!draw_->isVisible());
    const QString differs = OnlyTheseSurfacePresses(burst);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// Ten rounds of: open the real color dialog, press on the surface while it is
// up, type a color and cancel (by Escape or by closing the dialog), two
// points; open it again, confirm a color, two points. The colors include the
// surface's white and the colors of the crosses and the control polygon;
// curves take the color confirmed last, crosses and polygons keep theirs.
void HostileInputTest::colorDialogRoundsOfCancelAndConfirm()
{
    struct Round {
        const char* html;
        Rgb color;
    };
    const Round rounds[] = {
        {"#000000", {0, 0, 0}},    {"#ffffff", {255, 255, 255}}, {"#c80000", {200, 0, 0}}, {"#0000c8", {0, 0, 200}},
        {"#010203", {1, 2, 3}},    {"#fefdfc", {254, 253, 252}}, {"#00ff00", {0, 255, 0}}, {"#808080", {128, 128, 128}},
        {"#123456", {18, 52, 86}}, {"#ff00ff", {255, 0, 255}},
    };
    Hand hand(*panel_, *draw_);
    // The modal dialog holds off every press on the surface while it is up.
    const auto pressUnderTheDialog = [&hand] {
        const std::pair<QPoint, Qt::MouseButton> presses[] = {{{450, 100}, Qt::LeftButton},
                                                              {{480, 480}, Qt::MiddleButton},
                                                              {{100, 450}, Qt::RightButton},
                                                              {{350, 350}, Qt::LeftButton}};
        for (const auto& [at, button] : presses)
            hand.ClickAt(OnSurface(at), button);
    };

    std::vector<SurfacePress> drawn;
    QList<QPoint> pressed;
    Rgb curveColor = kStartupBlue;
    // Two points in the curve color of the moment; empty if the surface
    // reported and shows all presses so far, each in the color of its time.
    const auto twoPoints = [&](const QList<QPoint>& points) {
        for (const QPoint at : points) {
            hand.ClickAt(OnSurface(at));
            drawn.push_back({at, curveColor});
            pressed.push_back(at);
        }
        const QString reported = ReportedDifference(pressed);
        return reported.isEmpty() ? SurfaceDifference(drawn) : reported;
    };
    const auto curveColorShown = [&] {
        return draw_->CurveColor() == curveColor && SwatchShows(QColor(curveColor.r, curveColor.g, curveColor.b));
    };

    int opened = 0;
    for (std::size_t round = 0; round < std::size(rounds); ++round) {
        const Round& now = rounds[round];
        const QString where = QStringLiteral("round %1 (%2)").arg(round + 1).arg(QLatin1String(now.html));
        const QList<QPoint> spots = Scattered(4, 100 + round);

        const bool byEscape = round % 2 == 0;
        dialogs_->AnswerNext([&](QDialog& dialog) {
            pressUnderTheDialog();
            TypeHtmlColor(dialog, now.html);
            if (byEscape)
                QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
            else
                AskToClose(*dialog.windowHandle());
        });
        hand.ClickAt(OnPanel(kCurveColor));
        QVERIFY2(dialogs_->Answered() == ++opened, qPrintable(where + QStringLiteral(": no dialog to cancel")));
        QVERIFY2(curveColorShown(), qPrintable(where + QStringLiteral(": the cancel changed the curve color")));
        QString differs = twoPoints(spots.mid(0, 2));
        QVERIFY2(differs.isEmpty(), qPrintable(where + QStringLiteral(" after the cancel: ") + differs));

        dialogs_->AnswerNext([&](QDialog& dialog) {
            pressUnderTheDialog();
            TypeHtmlColor(dialog, now.html);
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
        });
        hand.ClickAt(OnPanel(kCurveColor));
        QVERIFY2(dialogs_->Answered() == ++opened, qPrintable(where + QStringLiteral(": no dialog to confirm")));
        curveColor = now.color;
        QVERIFY2(curveColorShown(), qPrintable(where + QStringLiteral(": the confirmed color is not the curve color")));
        differs = twoPoints(spots.mid(2, 2));
        QVERIFY2(differs.isEmpty(), qPrintable(where + QStringLiteral(" after the confirm: ") + differs));
    }
    QCOMPARE(endsAsked_, 0);
}

QTEST_MAIN(HostileInputTest)
#include "HostileInputTest.moc"
