#include "ui/Graph2D_Bezi.h"

#include "interaction/ColorValue.h"
#include "interaction/ScreenReaderTexts.h"
#include "ui/ControlPanel.h"
#include "ui/ImageControl.h"
#include "ui/WindowMetrics.h"

#include <QAccessible>
#include <QFrame>
#include <QVBoxLayout>

namespace curvillon {

namespace {

QFrame* MakeBorderPanel(QWidget* window)
{
    auto* panel = new QFrame(window);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    panel->setPalette(QPalette(Qt::white));
    // The panel fills the window's client area, however it is resized.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    return panel;
}

ImageControl* MakeImage(QWidget* panel)
{
    auto* image = new ImageControl(panel);
    image->setObjectName(QStringLiteral("Image1"));
    image->move(1, 1);
    image->setCursor(Qt::CrossCursor);
    image->setAccessibleName(QStringLiteral("Drawing surface"));
    image->setAccessibleDescription(QString::fromStdString(DrawingHelp()));
    return image;
}

} // namespace

TDraw2D::TDraw2D(TControl_Panel& controlPanel)
    : Panel1(MakeBorderPanel(this)), Image1(MakeImage(Panel1)), controlPanel_(controlPanel), drawing_(*Image1)
{
    setObjectName(QStringLiteral("Draw2D"));
    setWindowTitle(QStringLiteral("Curvillon"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    setFont(WindowFont(10));
    move(234, 77);
    resize(ClientSize({508, 527}));
    // Only the control panel is the main window: closing this one hides it.
    setAttribute(Qt::WA_QuitOnClose, false);

    connect(Image1, &ImageControl::mouseDown, this, &TDraw2D::BeziereCurve);
    connect(Image1, &ImageControl::crosshairMoved, this, &TDraw2D::TellScreenReader);
    connect(&controlPanel_, &TControl_Panel::clearRequested, this, &TDraw2D::ClearImage);
    connect(&controlPanel_, &TControl_Panel::curveColorChosen, this, &TDraw2D::SetCurveColor);
    connect(&controlPanel_, &TControl_Panel::finishRequested, this, &QWidget::hide);

    SetBeziere();
}

void TDraw2D::SetBeziere()
{
    Image1->SetImageSize(kDrawingSide, kDrawingSide);
    drawing_.Start();
    controlPanel_.ShowCurveColor(CurveColor());
    TellScreenReader();
}

// Every press counts, whatever the button or modifier keys.
void TDraw2D::BeziereCurve(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/, int x, int y)
{
    drawing_.Press(x, y);
    TellScreenReader();
}

void TDraw2D::ClearImage()
{
    drawing_.Clear();
    TellScreenReader();
}

QString TDraw2D::NextPoint() const
{
    return QString::fromStdString(NextPointDescription(Image1->KeyboardPoint(), ClickIndex()));
}

// The surface's accessible value counts its changes, for a screen reader to
// read it again (ui/AccessibleWindows.cpp says why). Without a screen
// reader, a press costs a count, and no accessible object is made: Qt makes
// one for every event it is given.
void TDraw2D::TellScreenReader()
{
    ++surfaceChanges_;
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent changed(Image1, surfaceChanges_);
    QAccessible::updateAccessibility(&changed);
}

void TDraw2D::SetCurveColor(std::uint32_t colorValue)
{
    drawing_.SetCurveColor(ColorOfValue(colorValue));
    // The swatch always shows the color curves are drawn in.
    controlPanel_.ShowCurveColor(CurveColor());
}

} // namespace curvillon
