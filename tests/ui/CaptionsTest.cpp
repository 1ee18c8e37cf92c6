// Every caption of the control panel shows whole, in the font the platform
// gives at the display scale at hand: a button's inside its frame, the
// label's inside the panel.

#include "PanelButton.h"
#include "ui/ControlPanel.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

using namespace curvillon;

// Builds and shows a real panel, then compares the size each caption needs, by the font metrics of
// its own widget, with the space that widget has. Qt Test calls init() and cleanup() around each
// test function and each data row, so no row sees a panel another has used.
class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonCaptionFitsInsideItsFrame_data();
    void buttonCaptionFitsInsideItsFrame();
    void labelFitsInsideThePanel();

private:
    std::unique_ptr<TControl_Panel> panel_;
};

void CaptionsTest::init()
{
    panel_ = std::make_unique<TControl_Panel>();
    panel_->show();
    // Sizes are read only once the window is exposed; a failure here keeps the test function from
    // running.
    QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
}

void CaptionsTest::cleanup()
{
    panel_.reset();
}

void CaptionsTest::buttonCaptionFitsInsideItsFrame_data()
{
    // Rows hold pointers to members, not widgets: Qt Test collects them before init() has made a
    // panel.
    QTest::addColumn<PanelButton>("button");
    QTest::newRow("Clear") << &TControl_Panel::Button1;
    QTest::newRow("Exit") << &TControl_Panel::Button2;
    QTest::newRow("Curve Color") << &TControl_Panel::Button4;
}

void CaptionsTest::buttonCaptionFitsInsideItsFrame()
{
    QFETCH(const PanelButton, button);
    // unique_ptr has no ->* operator, hence get().
    const QPushButton& shown = *(panel_.get()->*button);
    QStyleOptionButton option;
    option.initFrom(&shown);
    const QRect room = shown.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &shown);
    // With this flag the '&' marking a shortcut takes no width: "&Ab" measures as "Ab".
    const QSize text = shown.fontMetrics().size(Qt::TextShowMnemonic, shown.text());
    QVERIFY2(text.width() <= room.width() && text.height() <= room.height(),
             qPrintable(QStringLiteral("'%1' in %2 needs %3 x %4, has %5 x %6")
                            .arg(shown.text(), QFontInfo(shown.font()).family())
                            .arg(text.width())
                            .arg(text.height())
                            .arg(room.width())
                            .arg(room.height())));
}

void CaptionsTest::labelFitsInsideThePanel()
{
    const QLabel& label = *panel_->StaticText1;
    const QSize text = label.fontMetrics().size(0, label.text());
    QVERIFY2(label.width() >= text.width() && label.height() >= text.height(), "the label is smaller than its text");
    // Edges may touch: in a panel 100 wide, a label at x 60 may be 40 wide, not 41.
    QVERIFY2(panel_->rect().contains(label.geometry()),
             qPrintable(QStringLiteral("the label (%1 wide at x %2) runs out of the panel (%3 wide)")
                            .arg(label.width())
                            .arg(label.x())
                            .arg(panel_->width())));
}

QTEST_MAIN(CaptionsTest)
#include "CaptionsTest.moc"
