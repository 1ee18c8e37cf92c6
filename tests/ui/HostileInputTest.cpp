// Input a careless or hostile user could give the program, through its real
// windows: every press that counts must be drawn exactly as the core draws
// it, and nothing else may change the drawing, the curve color or the
// program's life.

#include "DrawingComparison.h"
#include "Hand.h"
#include "ModalDialogWatch.h"
#include "support/HostileRows.h"
#include "support/ProgramLayout.h"
#include "ui/ColorSwatch.h"
#include "ui/ControlPanel.h"
#include "ui/Graph2D_Bezi.h"
#include "ui/ImageControl.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QTest>

#include <array>
#include <memory>
#include <vector>

using namespace curvillon;

Q_DECLARE_METATYPE(curvillon::hostile::Steps)
Q_DECLARE_METATYPE(curvillon::hostile::Points)
Q_DECLARE_METATYPE(curvillon::hostile::Cancel)
Q_DECLARE_METATYPE(curvillon::hostile::Step)

namespace {

// The control panel's buttons, by the middle of each.
constexpr QPoint ToQPoint(ClientPoint p)
{
    return {p.x, p.y};
}
constexpr QPoint kExit = ToQPoint(panel::kExit);
constexpr QPoint kCurveColor = ToQPoint(panel::kCurveColor);

const QColor kSwatchBlue(0, 0, 200);

// The Qt button X's button `button` (1 to 3, 8 to 10) arrives as.
Qt::MouseButton QtButton(unsigned button)
{
    switch (button) {
    case 1:
        return Qt::LeftButton;
    case 2:
        return Qt::MiddleButton;
    case 3:
        return Qt::RightButton;
    case 8:
        return Qt::BackButton;
    case 9:
        return Qt::ForwardButton;
    case 10:
        return Qt::TaskButton; // Qt::ExtraButton3
    default:
        break;
    }
    qFatal("X button %u is no pointer button", button);
}

// The wheel turn X's wheel button `button` (4 to 7) stands for.
QPoint WheelTurn(unsigned button)
{
    constexpr std::array<QPoint, 4> kTurns{{{0, 120}, {0, -120}, {120, 0}, {-120, 0}}};
    return kTurns.at(button - hostile::kWheelButtons.front());
}

Qt::KeyboardModifiers QtModifiers(unsigned modifiers)
{
    Qt::KeyboardModifiers held;
    held.setFlag(Qt::ShiftModifier, (modifiers & hostile::kShift) != 0);
    held.setFlag(Qt::ControlModifier, (modifiers & hostile::kCtrl) != 0);
    held.setFlag(Qt::AltModifier, (modifiers & hostile::kAlt) != 0);
    held.setFlag(Qt::MetaModifier, (modifiers & hostile::kSuper) != 0);
    return held;
}

QPoint ToQPoint(TScreenPoint p)
{
    return {p.x, p.y};
}

QList<QPoint> ToQPoints(const hostile::Points& points)
{
    QList<QPoint> list;
    for (const TScreenPoint p : points)
        list.push_back(ToQPoint(p));
    return list;
}

Spot SpotOf(const hostile::Place& place)
{
    switch (place.over) {
    case hostile::Place::Over::Surface:
        return OnSurface(place.x, place.y);
    case hostile::Place::Over::DrawingWindow:
        return OnDrawingWindow(place.x, place.y);
    case hostile::Place::Over::Panel:
        return OnPanel(place.x, place.y);
    case hostile::Place::Over::Screen:
        break;
    }
    return OnScreen(place.x, place.y);
}

// The hand does what the steps say.
void Play(Hand& hand, const hostile::Steps& steps)
{
    using Kind = hostile::Step::Kind;
    for (const hostile::Step& step : steps) {
        switch (step.kind) {
        case Kind::Move:
        case Kind::MoveOntoButton:
            hand.MoveTo(SpotOf(step.at));
            break;
        case Kind::Down:
            hand.Press(QtButton(step.button));
            break;
        case Kind::Up:
            hand.Release(QtButton(step.button));
            break;
        case Kind::Click:
            hand.Click(QtButton(step.button));
            break;
        case Kind::HoldKeys:
            hand.HoldKeys(QtModifiers(step.modifiers));
            break;
        case Kind::ReleaseKeys:
            hand.ReleaseKeys();
            break;
        }
    }
}

void ClickAll(Hand& hand, const QList<QPoint>& surfacePixels, Qt::MouseButton button = Qt::LeftButton)
{
    for (const QPoint at : surfacePixels)
        hand.ClickAt(OnSurface(at), button);
}

std::vector<SurfacePress> InStartupBlue(const QList<QPoint>& points)
{
    std::vector<SurfacePress> presses;
    for (const QPoint at : points)
        presses.push_back({at, kStartupBlue});
    return presses;
}

const QList<QPoint> kTail = ToQPoints(hostile::kTail);
// A chain under way on the surface while a row does its worst elsewhere.
const QList<QPoint> kChainBefore = ToQPoints(hostile::FirstOf(hostile::kChain, 2));
const QList<QPoint> kChainAfter = ToQPoints({hostile::kChain[2], hostile::kChain[3]});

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
    void colorDialogRoundsOfCancelAndConfirm_data();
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
    draw_->show();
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

// The corners of the border first; then across each edge pixel, the screen
// outside the window, the border and the surface pixel.
void HostileInputTest::everyEdgePixelIsAPointAndTheBorderBesideItIsNot_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < hostile::kEdges.size(); ++i)
        QTest::newRow(hostile::kEdges.at(i).name) << static_cast<int>(i);
}

void HostileInputTest::everyEdgePixelIsAPointAndTheBorderBesideItIsNot()
{
    QFETCH(int, row);
    const hostile::EdgesRow& edges = hostile::kEdges.at(static_cast<std::size_t>(row));
    Hand hand(*panel_, *draw_);
    for (const ClientPoint corner : hostile::kBorderCorners)
        hand.ClickAt(OnDrawingWindow(ToQPoint(corner)));
    QCOMPARE(draw_->ClickIndex(), -1);

    QList<QPoint> points;
    for (int i = 0; i < drawing::kSurfaceSide; ++i) {
        for (const hostile::EdgeCrossing& crossing : hostile::CrossingsAt(edges, i)) {
            const QPoint outside = draw_->windowHandle()->mapToGlobal(ToQPoint(crossing.outside));
            hand.ClickAt(OnScreen(outside.x(), outside.y()));
            hand.ClickAt(OnDrawingWindow(ToQPoint(crossing.border)));
            hand.ClickAt(OnSurface(ToQPoint(crossing.surface)));
            points.push_back(ToQPoint(crossing.surface));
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
    QTest::addColumn<hostile::Step>("releasedOver");
    for (const hostile::ReleaseRow& row : hostile::kReleasedOffTheButton)
        QTest::newRow(row.name) << ToQPoint(row.pressed) << row.releasedOver;
}

void HostileInputTest::buttonReleasedOffItselfDoesNotAct()
{
    QFETCH(QPoint, pressedOn);
    QFETCH(hostile::Step, releasedOver);
    Hand hand(*panel_, *draw_);
    ClickAll(hand, kChainBefore);
    hand.MoveTo(OnPanel(pressedOn));
    hand.Press(Qt::LeftButton);
    Play(hand, {releasedOver});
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
    Play(hand, hostile::kExitDraggedOffAndBackOn);
    QCOMPARE(endsAsked_, 1);
    QVERIFY(!draw_->isVisible());
}

void HostileInputTest::everyButtonUnderEveryModifierAddsOnePointAndTheWheelNone_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    for (const hostile::NamedButton& named : hostile::kPointerButtons) {
        for (unsigned combo = 0; combo < hostile::kModifierCombinations; ++combo)
            QTest::addRow("%s, %s", named.name, hostile::ModifierNames(combo).c_str())
                << QtButton(named.button) << QtModifiers(combo);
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
    const QList<QPoint> wheelSpots = ToQPoints(ScatteredPixels(hostile::kWheelButtons.size(), 7));
    for (std::size_t turn = 0; turn < hostile::kWheelButtons.size(); ++turn) {
        const QPoint angleDelta = WheelTurn(hostile::kWheelButtons.at(turn));
        hand.MoveTo(OnSurface(wheelSpots[static_cast<qsizetype>(turn)]));
        hand.Scroll(angleDelta);
        hand.MoveTo(OnDrawingWindow(0, 250));
        hand.Scroll(angleDelta);
    }
    hand.ReleaseKeys();
    QCOMPARE(draw_->ClickIndex(), 0);

    PressTail(hand);
    const QString differs = OnlyTheseSurfacePresses(QList<QPoint>{{100, 200}} + kTail);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// Every press over the surface is a point, whether or not the toolkit makes
// a double click of it; no press elsewhere is. Rows that pair must come to
// the program as double clicks, or they would not test what they say.
void HostileInputTest::pressesCloseInTimeEachCountOnce_data()
{
    QTest::addColumn<hostile::Steps>("steps");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<bool>("pairs");
    for (const auto& rows : {hostile::CloseInTimeRows(), hostile::AcrossWindowsRows(), hostile::HeldButtonRows()})
        for (const hostile::StepsRow& row : rows)
            QTest::newRow(row.name.c_str()) << row.steps << ToQPoints(row.points) << row.pairs;
}

void HostileInputTest::pressesCloseInTimeEachCountOnce()
{
    QFETCH(hostile::Steps, steps);
    QFETCH(QList<QPoint>, points);
    QFETCH(bool, pairs);
    Hand hand(*panel_, *draw_);
    Play(hand, steps);
    if (pairs)
        QVERIFY2(doubleClicks_ > 0, "the toolkit made no double click of the row's presses");
    PressTail(hand);
    const QString differs = OnlyTheseSurfacePresses(points + kTail);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// Whatever came before, four points after a Clear start a new chain on a
// white surface.
void HostileInputTest::clearStartsAFreshChainOnAWhiteSurface_data()
{
    QTest::addColumn<hostile::Steps>("beforeFreshPoints");
    QTest::addColumn<bool>("pairs");
    for (const hostile::ClearRow& row : hostile::ClearRows())
        QTest::newRow(row.name.c_str()) << row.steps << row.pairs;
}

void HostileInputTest::clearStartsAFreshChainOnAWhiteSurface()
{
    QFETCH(hostile::Steps, beforeFreshPoints);
    QFETCH(bool, pairs);
    Hand hand(*panel_, *draw_);
    Play(hand, beforeFreshPoints);
    if (pairs)
        QVERIFY2(doubleClicks_ > 0, "the toolkit made no double click of the row's presses");
    const QList<QPoint> fresh = ToQPoints(hostile::kFresh);
    ClickAll(hand, fresh);
    PressTail(hand);
    const QString differs = SurfaceDifference(InStartupBlue(fresh + kTail));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QCOMPARE(draw_->CurveColor(), kStartupBlue);
}

// The presses as fast as they come, without the event loop running in
// between; after them the program must still take input.
void HostileInputTest::burstIsDrawnInFullAndTheProgramGoesOn_data()
{
    QTest::addColumn<QList<QPoint>>("burst");
    QTest::addColumn<bool>("pairs");
    for (const hostile::BurstRow& row : hostile::BurstRows())
        QTest::newRow(row.name) << ToQPoints(row.presses) << row.pairs;
}

void HostileInputTest::burstIsDrawnInFullAndTheProgramGoesOn()
{
    QFETCH(QList<QPoint>, burst);
    QFETCH(bool, pairs);
    Hand hand(*panel_, *draw_);
    ClickAll(hand, burst);
    if (pairs)
        QVERIFY2(doubleClicks_ > 0, "the toolkit made no double click of the burst's presses");
    QString differs = OnlyTheseSurfacePresses(burst);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));

    Play(hand, {hostile::OntoPanelButton(panel::kClear), hostile::Click()});
    const QList<QPoint> after = ToQPoints(hostile::kAfterBurst);
    ClickAll(hand, after);
    differs = SurfaceDifference(InStartupBlue(after));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QVERIFY(SwatchShows(kSwatchBlue));
}

void HostileInputTest::exitInTheSameBreathAsABurstActs()
{
    const QList<QPoint> burst = ToQPoints(hostile::kScatteredBurst);
    Hand hand(*panel_, *draw_);
    ClickAll(hand, burst, QtButton(hostile::kBurstBeforeExitButton));
    hand.ClickAt(OnPanel(kExit));
    QCOMPARE(endsAsked_, 1);
    QVERIFY(!draw_->isVisible());
    const QString differs = OnlyTheseSurfacePresses(burst);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// A round of the color dialog under fire (hostile::kColorRounds says what it
// does); presses under the dialog go where X would take them, the close
// requests to the blocked windows are left to the X suite (a request sent
// here would bypass the window system's queue, which holds them back).
void HostileInputTest::colorDialogRoundsOfCancelAndConfirm_data()
{
    QTest::addColumn<int>("round");
    for (std::size_t i = 0; i < hostile::kColorRounds.size(); ++i)
        QTest::newRow(hostile::kColorRounds.at(i).name) << static_cast<int>(i);
}

void HostileInputTest::colorDialogRoundsOfCancelAndConfirm()
{
    QFETCH(int, round);
    const hostile::ColorRound& now = hostile::kColorRounds.at(static_cast<std::size_t>(round));
    const QList<QPoint> spots = ToQPoints(ScatteredPixels(4, now.seed));
    Hand hand(*panel_, *draw_);
    // The modal dialog holds off every press on the surface while it is up.
    const auto pressUnderTheDialog = [&hand] {
        for (const hostile::PressWith& press : hostile::kUnderTheDialog)
            hand.ClickAt(OnSurface(ToQPoint(press.at)), QtButton(press.button));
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
    if (now.htmlBefore != nullptr) {
        dialogs_->AnswerNext([&](QDialog& dialog) {
            TypeHtmlColor(dialog, now.htmlBefore);
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
        });
        hand.ClickAt(OnPanel(kCurveColor));
        QCOMPARE(dialogs_->Answered(), ++opened);
        curveColor = now.colorBefore;
        QVERIFY2(curveColorShown(), "the color confirmed before the round is not the curve color");
    }

    dialogs_->AnswerNext([&](QDialog& dialog) {
        pressUnderTheDialog();
        TypeHtmlColor(dialog, now.html);
        if (now.cancel == hostile::Cancel::ByEscape)
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
        else
            AskToClose(*dialog.windowHandle());
    });
    hand.ClickAt(OnPanel(kCurveColor));
    QVERIFY2(dialogs_->Answered() == ++opened, "no dialog to cancel");
    QVERIFY2(curveColorShown(), "the cancel changed the curve color");
    QString differs = twoPoints(spots.mid(0, 2));
    QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("after the cancel: ") + differs));

    dialogs_->AnswerNext([&](QDialog& dialog) {
        pressUnderTheDialog();
        TypeHtmlColor(dialog, now.html);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    });
    hand.ClickAt(OnPanel(kCurveColor));
    QVERIFY2(dialogs_->Answered() == ++opened, "no dialog to confirm");
    curveColor = now.color;
    QVERIFY2(curveColorShown(), "the confirmed color is not the curve color");
    differs = twoPoints(spots.mid(2, 2));
    QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("after the confirm: ") + differs));
    QCOMPARE(endsAsked_, 0);
}

QTEST_MAIN(HostileInputTest)
#include "HostileInputTest.moc"
