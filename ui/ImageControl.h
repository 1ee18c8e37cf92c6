#pragma once

#include "core/raster/RasterSurface.h"
#include "interaction/KeyboardCrosshair.h"
#include "interaction/ShownPicture.h"
#include "ui/DeviceGrid.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QTransform;

namespace curvillon {

// The drawing surface on screen: a widget that owns a 24-bit picture, lets
// the drawing code write its rows directly and shows it, each picture pixel
// enlarged to the device pixels it covers. Every mouse press, with any button
// and any modifiers, on a device pixel that shows the picture is reported as
// the picture pixel that device pixel shows.
//
// From the keyboard, a crosshair (KeyboardCrosshair) shows where the next
// point goes; Space or Enter reports a press there as a left-button press
// with no modifiers, so a point from the keyboard takes the very path a
// mouse press on that pixel takes.
class ImageControl final : public QWidget, public RasterSurface {
    Q_OBJECT

public:
    explicit ImageControl(QWidget* parent);

    // Gives the control a fresh width x height picture and the same size.
    void SetImageSize(std::int32_t width, std::int32_t height);

    [[nodiscard]] std::int32_t Width() const override { return picture_.width(); }
    [[nodiscard]] std::int32_t Height() const override { return picture_.height(); }
    [[nodiscard]] std::uint8_t* ScanLine(std::int32_t row) override { return picture_.scanLine(row); }

    [[nodiscard]] const QImage& Picture() const { return picture_; }

    // The picture pixel shown under a position in this control's window, in
    // the window's logical pixels; nothing where no picture pixel is shown.
    [[nodiscard]] std::optional<QPoint> PixelUnder(QPointF inWindow) const;

    // The picture pixel where the keyboard puts the next point, and whether
    // its crosshair is on screen.
    [[nodiscard]] TScreenPoint KeyboardPoint() const { return crosshair_.Position(); }
    [[nodiscard]] bool CrosshairShown() const { return crosshair_.Shown(); }

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // The keyboard's crosshair moved (or was shown where it was).
    void crosshairMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The surface's repaint request: schedules a paint (update()) of the
    // device pixels that show what the drawing changed, and does not paint at
    // once as QWidget::repaint() would: Qt merges the requests of one press
    // into a single paint. Nothing changed, nothing to paint.
    void RepaintArea(const TPixelRect& drawn) override;

    // Where the picture's pixels fall on the window's device pixels.
    [[nodiscard]] DeviceGrid Grid() const;
    // The smallest rectangle of this widget's logical pixels whose device
    // pixels take in every device pixel showing `pixels`.
    [[nodiscard]] QRect LogicalRectShowing(const TPixelRect& pixels) const;
    void PaintDevicePixels(QPainter& painter, const QTransform& toDevice, const QRect& damaged);
    void ReportPress(const QMouseEvent& event);
    // Schedules a paint of the surface pixels `was` (where the crosshair
    // was) and of where it is now, if it is shown.
    void RepaintCrosshair(const TPixelRect& was);
    void PaintCrosshair(QPainter& painter, const QTransform& toDevice);
    [[nodiscard]] bool IsRepeat(const QKeyEvent& press) const;

    QImage picture_;
    KeyboardCrosshair crosshair_{0, 0};
    // The last key released, and when: see IsRepeat.
    int releasedKey_ = 0;
    quint64 releasedAt_ = 0;
    ShownPicture shown_; // the picture as last asked to be shown
    bool paintedOnce_ = false;
    bool parentPressIsOurs_ = false;
};

} // namespace curvillon
