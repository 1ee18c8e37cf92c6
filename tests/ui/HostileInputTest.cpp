// Input a careless or hostile user could give the program, through its real
// windows: every press that counts must be drawn exactly as the core draws
// it, and nothing else may change the drawing, the curve color or the
// program's life.

#include "DrawingComparison.h"
#include "Hand.h"
#include "ModalDialogWatch.h"
#include "ProgramWindows.h"
#include "support/BusyLoops.h"
#include "support/CrosshairKeys.h"
#include "support/HostileRows.h"
#include "support/ProgramLayout.h"
#include "ui/ColorSwatch.h"
#include "ui/ImageControl.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QTest>

#include <cstddef>
#include <memory>
#include <vector>

using namespace curvillon;
using namespace curvillon::steps;

Q_DECLARE_METATYPE(curvillon::steps::Steps)
Q_DECLARE_METATYPE(curvillon::steps::Points)
Q_DECLARE_METATYPE(curvillon::hostile::TapRow)

namespace {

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

// A chain under way on the surface while a row does its worst elsewhere.
const Points kChainBefore = FirstOf(kChain, 2);
const Points kChainAfter{kChain[2], kChain[3]};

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
    void keysDoOnlyWhatTheyAreFor_data();
    void keysDoOnlyWhatTheyAreFor();
    void exitInTheSameBreathAsKeysActs();
    void everyTapOnAButtonActs_data();
    void everyTapOnAButtonActs();
    void colorDialogRoundsOfCancelAndConfirm_data();
    void colorDialogRoundsOfCancelAndConfirm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Empty if the surface shows `expected`, else says how it differs.
    [[nodiscard]] QString SurfaceDifference(const ReferenceDrawing& expected) const;
    // Empty if the surface reported exactly these presses, in this order. With
    // presses on one pixel, two more or fewer can leave the same picture.
    [[nodiscard]] QString ReportedDifference(const Points& expected) const;
    // Both: these presses, all in the start-up curve color, are all there is.
    [[nodiscard]] QString OnlyTheseSurfacePresses(const Points& points) const
    {
        const QString reported = ReportedDifference(points);
        return reported.isEmpty() ? SurfaceDifference(ReferenceDrawingOf(points)) : reported;
    }
    [[nodiscard]] bool SwatchShows(Rgb color) const;

    std::unique_ptr<ProgramWindows> windows_;
    std::unique_ptr<ModalDialogWatch> dialogs_;
    int endsAsked_ = 0;
    int doubleClicks_ = 0; // as the toolkit pairs presses up
    Points reported_;      // presses the surface reported
};

void HostileInputTest::init()
{
    dialogs_ = std::make_unique<ModalDialogWatch>();
    windows_ = std::make_unique<ProgramWindows>();
    windows_->Panel().SetProgramEnd([this] { ++endsAsked_; });
    QVERIFY(windows_->Show());
    endsAsked_ = 0;
    doubleClicks_ = 0;
    reported_.clear();
    connect(windows_->Drawing().Image1, &ImageControl::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                reported_.push_back({x, y});
            });
    qApp->installEventFilter(this);
}

void HostileInputTest::cleanup()
{
    qApp->removeEventFilter(this);
    const int turnedAway = dialogs_->TurnedAway();
    windows_.reset();
    dialogs_.reset();
    QVERIFY2(turnedAway == 0, "a modal dialog opened that nothing asked for");
}

bool HostileInputTest::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched->isWindowType())
        ++doubleClicks_;
    return QObject::eventFilter(watched, event);
}

QString HostileInputTest::SurfaceDifference(const ReferenceDrawing& expected) const
{
    const int differ = DifferingPixels(windows_->Drawing().Image1->Picture(), expected);
    if (differ == 0)
        return {};
    return QStringLiteral("%1 pixel(s) differ from the core's drawing").arg(differ);
}

QString HostileInputTest::ReportedDifference(const Points& expected) const
{
    if (reported_ == expected)
        return {};
    std::size_t first = 0;
    while (first < reported_.size() && first < expected.size() && reported_[first] == expected[first])
        ++first;
    return QStringLiteral("the surface reported %1 press(es) where %2 were expected, differing from press %3 on")
        .arg(reported_.size())
        .arg(expected.size())
        .arg(first + 1);
}

bool HostileInputTest::SwatchShows(Rgb color) const
{
    const QColor shown = QColorOf(color);
    return windows_->Panel().ColorIndicator->Color() == shown &&
           windows_->Panel().ColorIndicator->grab().toImage().pixelColor(40, 12) == shown;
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
    Hand hand(windows_->Panel(), windows_->Drawing());
    hand.Play(hostile::BorderCornerClicks());
    QCOMPARE(windows_->Drawing().ClickIndex(), -1);

    const QPoint window = windows_->Drawing().windowHandle()->mapToGlobal(QPoint(0, 0));
    const hostile::StepsRow edges =
        hostile::EdgeCrossingClicks(hostile::kEdges.at(static_cast<std::size_t>(row)), {window.x(), window.y()});
    hand.Play(edges.steps);
    // Each surface press came as the second press of a double click.
    QCOMPARE(doubleClicks_, static_cast<int>(edges.points.size()));
    hand.Play(ClicksAt(kTail));
    const QString differs = OnlyTheseSurfacePresses(Joined(edges.points, kTail));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// While a chain is under way on the surface.
void HostileInputTest::pressesOnThePanelOffItsButtonsDoNothing_data()
{
    QTest::addColumn<Steps>("steps");
    for (const hostile::PanelRow& row : hostile::OffTheButtonsRows())
        QTest::newRow(row.name.c_str()) << row.steps;
}

void HostileInputTest::pressesOnThePanelOffItsButtonsDoNothing()
{
    QFETCH(Steps, steps);
    Hand hand(windows_->Panel(), windows_->Drawing());
    hand.Play(ClicksAt(kChainBefore) + steps + ClicksAt(kChainAfter) + ClicksAt(kTail));

    const QString differs = OnlyTheseSurfacePresses(Joined(Joined(kChainBefore, kChainAfter), kTail));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QVERIFY(SwatchShows(kStartupCurveColor));
    QCOMPARE(windows_->Drawing().CurveColor(), kStartupCurveColor);
    QCOMPARE(dialogs_->Answered() + dialogs_->TurnedAway(), 0);
    QCOMPARE(endsAsked_, 0);
    QVERIFY(windows_->Drawing().isVisible());
}

void HostileInputTest::buttonReleasedOffItselfDoesNotAct_data()
{
    QTest::addColumn<Steps>("steps");
    for (const hostile::ReleaseRow& row : hostile::kReleasedOffTheButton)
        QTest::newRow(row.name) << hostile::PressedAndReleasedOff(row);
}

void HostileInputTest::buttonReleasedOffItselfDoesNotAct()
{
    QFETCH(Steps, steps);
    Hand hand(windows_->Panel(), windows_->Drawing());
    hand.Play(ClicksAt(kChainBefore) + steps + ClicksAt(kChainAfter) + ClicksAt(kTail));

    const QString differs = OnlyTheseSurfacePresses(Joined(Joined(kChainBefore, kChainAfter), kTail));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QCOMPARE(dialogs_->Answered() + dialogs_->TurnedAway(), 0);
    QCOMPARE(endsAsked_, 0);
    QVERIFY(windows_->Drawing().isVisible());
}

void HostileInputTest::exitDraggedOffAndBackOntoItselfActs()
{
    Hand hand(windows_->Panel(), windows_->Drawing());
    hand.Play(ClicksAt(kChainBefore) + hostile::kExitDraggedOffAndBackOn);
    QCOMPARE(endsAsked_, 1);
    QVERIFY(!windows_->Drawing().isVisible());
}

void HostileInputTest::everyButtonUnderEveryModifierAddsOnePointAndTheWheelNone_data()
{
    QTest::addColumn<unsigned>("button");
    QTest::addColumn<unsigned>("modifiers");
    for (const hostile::NamedButton& named : hostile::kPointerButtons) {
        for (unsigned combo = 0; combo < hostile::kModifierCombinations; ++combo)
            QTest::addRow("%s, %s", named.name, hostile::ModifierNames(combo).c_str()) << named.button << combo;
    }
}

void HostileInputTest::everyButtonUnderEveryModifierAddsOnePointAndTheWheelNone()
{
    QFETCH(unsigned, button);
    QFETCH(unsigned, modifiers);
    Hand hand(windows_->Panel(), windows_->Drawing());
    hand.Play({OnSurface(100, 200), HoldKeys(modifiers), Click(button)});
    QCOMPARE(windows_->Drawing().ClickIndex(), 0);
    // The wheel turned both ways on both axes, over the surface and its border.
    const Points wheelSpots = ScatteredPixels(hostile::kWheelButtons.size(), 7);
    Steps wheel;
    for (std::size_t turn = 0; turn < hostile::kWheelButtons.size(); ++turn) {
        const unsigned wheelButton = hostile::kWheelButtons.at(turn);
        wheel.insert(wheel.end(),
                     {OnSurface(wheelSpots[turn]), Click(wheelButton), OnDrawingWindow(0, 250), Click(wheelButton)});
    }
    hand.Play(wheel + Steps{ReleaseKeys()});
    QCOMPARE(windows_->Drawing().ClickIndex(), 0);

    hand.Play(ClicksAt(kTail));
    const QString differs = OnlyTheseSurfacePresses(Joined(Points{{100, 200}}, kTail));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// Every press over the surface is a point, whether or not the toolkit makes
// a double click of it; no press elsewhere is. Rows that pair must come to
// the program as double clicks, or they would not test what they say.
void HostileInputTest::pressesCloseInTimeEachCountOnce_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Points>("points");
    QTest::addColumn<bool>("pairs");
    for (const auto& rows : {hostile::CloseInTimeRows(), hostile::AcrossWindowsRows(), hostile::HeldButtonRows()})
        for (const hostile::StepsRow& row : rows)
            QTest::newRow(row.name.c_str()) << row.steps << row.points << row.pairs;
}

void HostileInputTest::pressesCloseInTimeEachCountOnce()
{
    QFETCH(Steps, steps);
    QFETCH(Points, points);
    QFETCH(bool, pairs);
    Hand hand(windows_->Panel(), windows_->Drawing());
    hand.Play(steps);
    if (pairs)
        QVERIFY2(doubleClicks_ > 0, "the toolkit made no double click of the row's presses");
    hand.Play(ClicksAt(kTail));
    const QString differs = OnlyTheseSurfacePresses(Joined(points, kTail));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// Whatever came before, four points after a Clear start a new chain on a
// white surface.
void HostileInputTest::clearStartsAFreshChainOnAWhiteSurface_data()
{
    QTest::addColumn<Steps>("beforeFreshPoints");
    QTest::addColumn<bool>("pairs");
    for (const hostile::ClearRow& row : hostile::ClearRows())
        QTest::newRow(row.name.c_str()) << row.steps << row.pairs;
}

void HostileInputTest::clearStartsAFreshChainOnAWhiteSurface()
{
    QFETCH(Steps, beforeFreshPoints);
    QFETCH(bool, pairs);
    Hand hand(windows_->Panel(), windows_->Drawing());
    hand.Play(beforeFreshPoints);
    if (pairs)
        QVERIFY2(doubleClicks_ > 0, "the toolkit made no double click of the row's presses");
    hand.Play(ClicksAt(kFresh) + ClicksAt(kTail));
    const QString differs = SurfaceDifference(ReferenceDrawingOf(Joined(kFresh, kTail)));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QCOMPARE(windows_->Drawing().CurveColor(), kStartupCurveColor);
}

// The presses as fast as they come, without the event loop running in
// between; after them the program must still take input.
void HostileInputTest::burstIsDrawnInFullAndTheProgramGoesOn_data()
{
    QTest::addColumn<Points>("burst");
    QTest::addColumn<bool>("pairs");
    for (const hostile::BurstRow& row : hostile::BurstRows())
        QTest::newRow(row.name) << row.presses << row.pairs;
}

void HostileInputTest::burstIsDrawnInFullAndTheProgramGoesOn()
{
    QFETCH(Points, burst);
    QFETCH(bool, pairs);
    Hand hand(windows_->Panel(), windows_->Drawing());
    hand.Play(ClicksAt(burst));
    if (pairs)
        QVERIFY2(doubleClicks_ > 0, "the toolkit made no double click of the burst's presses");
    QString differs = OnlyTheseSurfacePresses(burst);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));

    hand.Play(Steps{OnPanel(panel::kClear), Click()} + ClicksAt(hostile::kAfterBurst));
    differs = SurfaceDifference(ReferenceDrawingOf(hostile::kAfterBurst));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QVERIFY(SwatchShows(kStartupCurveColor));
}

void HostileInputTest::exitInTheSameBreathAsABurstActs()
{
    Hand hand(windows_->Panel(), windows_->Drawing());
    hand.Play(hostile::BurstThenExit());
    QCOMPARE(endsAsked_, 1);
    QVERIFY(!windows_->Drawing().isVisible());
    const QString differs = OnlyTheseSurfacePresses(hostile::kScatteredBurst);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void HostileInputTest::keysDoOnlyWhatTheyAreFor_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Points>("points");
    for (const hostile::StepsRow& row : hostile::KeyRows())
        QTest::newRow(row.name.c_str()) << row.steps << row.points;
}

void HostileInputTest::keysDoOnlyWhatTheyAreFor()
{
    QFETCH(Steps, steps);
    QFETCH(Points, points);
    Hand hand(windows_->Panel(), windows_->Drawing());
    hand.Play(steps + ClicksAt(kTail));
    const QString differs = OnlyTheseSurfacePresses(Joined(points, kTail));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QCOMPARE(endsAsked_, 0);
}

void HostileInputTest::exitInTheSameBreathAsKeysActs()
{
    Hand hand(windows_->Panel(), windows_->Drawing());
    hand.Play(hostile::KeysThenExit());
    QCOMPARE(endsAsked_, 1);
    QVERIFY(!windows_->Drawing().isVisible());
    const QString differs = OnlyTheseSurfacePresses(kChain);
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
    const Points spots = ScatteredPixels(4, now.seed);
    Hand hand(windows_->Panel(), windows_->Drawing());
    // The modal dialog holds off every press on the surface while it is up.
    Steps underTheDialog;
    for (const hostile::PressWith& press : hostile::kUnderTheDialog)
        underTheDialog.insert(underTheDialog.end(), {OnSurface(press.at), Click(press.button)});
    // The drawing keys, which the dialog takes: the crosshair stays hidden.
    underTheDialog = underTheDialog + hostile::KeysUnderTheDialog();
    const Steps openTheDialog{OnPanel(panel::kCurveColor), Click()};

    ReferenceDrawing drawn;
    Points pressed;
    Rgb curveColor = kStartupCurveColor;
    // Two points in the curve color of the moment; empty if the surface
    // reported and shows all presses so far, each in the color of its time.
    const auto twoPoints = [&](const Points& points) {
        hand.Play(ClicksAt(points));
        drawn.SetCurveColor(curveColor);
        for (const TScreenPoint at : points) {
            drawn.Press(at.x, at.y);
            pressed.push_back(at);
        }
        const QString reported = ReportedDifference(pressed);
        return reported.isEmpty() ? SurfaceDifference(drawn) : reported;
    };
    const auto curveColorShown = [&] {
        return windows_->Drawing().CurveColor() == curveColor && SwatchShows(curveColor);
    };

    int opened = 0;
    if (now.htmlBefore != nullptr) {
        dialogs_->AnswerNext([&](QDialog& dialog) {
            TypeHtmlColor(dialog, now.htmlBefore);
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
        });
        hand.Play(openTheDialog);
        QCOMPARE(dialogs_->Answered(), ++opened);
        curveColor = now.colorBefore;
        QVERIFY2(curveColorShown(), "the color confirmed before the round is not the curve color");
    }

    dialogs_->AnswerNext([&](QDialog& dialog) {
        hand.Play(underTheDialog);
        TypeHtmlColor(dialog, now.html);
        if (now.cancel == hostile::Cancel::ByEscape)
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
        else
            AskToClose(*dialog.windowHandle());
    });
    hand.Play(openTheDialog);
    QVERIFY2(dialogs_->Answered() == ++opened, "no dialog to cancel");
    QVERIFY2(curveColorShown(), "the cancel changed the curve color");
    QString differs = twoPoints(FirstOf(spots, 2));
    QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("after the cancel: ") + differs));

    dialogs_->AnswerNext([&](QDialog& dialog) {
        hand.Play(underTheDialog);
        TypeHtmlColor(dialog, now.html);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    });
    hand.Play(openTheDialog);
    QVERIFY2(dialogs_->Answered() == ++opened, "no dialog to confirm");
    curveColor = now.color;
    QVERIFY2(curveColorShown(), "the confirmed color is not the curve color");
    differs = twoPoints({spots[2], spots[3]});
    QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("after the confirm: ") + differs));
    QCOMPARE(endsAsked_, 0);
    QVERIFY2(!windows_->Drawing().Image1->CrosshairShown(), "a key the dialog took showed the crosshair");
    QCOMPARE(windows_->Drawing().Image1->KeyboardPoint(), kCrosshairStart);
}

// Taps on the buttons, beside busy loops: each acts, whatever came just
// before it.
void HostileInputTest::everyTapOnAButtonActs_data()
{
    QTest::addColumn<hostile::TapRow>("row");
    for (const hostile::TapRow& row : hostile::TapRows())
        QTest::newRow(row.name.c_str()) << row;
}

void HostileInputTest::everyTapOnAButtonActs()
{
    QFETCH(hostile::TapRow, row);
    const BusyLoops load(2);
    Hand hand(windows_->Panel(), windows_->Drawing());
    const bool opensDialog = row.Taps(hostile::PanelButton::CurveColor);
    if (opensDialog)
        dialogs_->AnswerNext([](QDialog& dialog) { QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape); });
    hand.Play(row.Steps());
    QCOMPARE(dialogs_->Answered(), opensDialog ? 1 : 0);
    if (row.Taps(hostile::PanelButton::Exit)) {
        QCOMPARE(endsAsked_, 1);
        const QString differs = SurfaceDifference(ReferenceDrawingOf(row.Shown()));
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        return;
    }
    QCOMPARE(endsAsked_, 0);
    hand.Play(ClicksAt(kFresh));
    const QString differs = SurfaceDifference(ReferenceDrawingOf(Joined(row.Shown(), kFresh)));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

QTEST_MAIN(HostileInputTest)
#include "HostileInputTest.moc"
