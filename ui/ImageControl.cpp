#include "ui/ImageControl.h"

#include "ui/DeviceGrid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

namespace curvillon {

namespace {

// The part [from, to) of the device pixels `axis` shows, as the picture
// pixel each of them shows.
std::vector<int> PixelsShown(const DeviceAxis& axis, int from, int to)
{
    std::vector<int> pixels;
    for (int device = std::max(from, axis.First()); device < std::min(to, axis.End()); ++device)
        pixels.push_back(*axis.PixelAt(device));
    return pixels;
}

// The picture enlarged onto the device pixels `area` of the grid.
QImage Enlarge(const QImage& picture, const DeviceGrid& grid, const QRect& area)
{
    const std::vector<int> columns = PixelsShown(grid.columns, area.left(), area.right() + 1);
    const std::vector<int> rows = PixelsShown(grid.rows, area.top(), area.bottom() + 1);
    QImage enlarged(static_cast<int>(columns.size()), static_cast<int>(rows.size()), QImage::Format_BGR888);
    for (int y = 0; y < enlarged.height(); ++y) {
        const std::uint8_t* from = picture.constScanLine(rows[static_cast<std::size_t>(y)]);
        std::uint8_t* to = enlarged.scanLine(y);
        for (const int column : columns) {
            std::memcpy(to, from + kBytesPerPixel * static_cast<std::size_t>(column), kBytesPerPixel);
            to += kBytesPerPixel;
        }
    }
    return enlarged;
}

} // namespace

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the picture covers every pixel
    setFocusPolicy(Qt::StrongFocus);       // points from the keyboard
    // At a fractional ratio the device pixels at the picture's edges can fall
    // to the parent for input although they show the picture.
    parent->installEventFilter(this);
}

void ImageControl::SetImageSize(std::int32_t width, std::int32_t height)
{
    picture_ = QImage(width, height, QImage::Format_BGR888);
    picture_.fill(Qt::black);
    shown_.Forget();
    crosshair_ = KeyboardCrosshair(QSize(width, height));
    setFixedSize(width, height);
    update(); // the new picture, all of it
}

DeviceGrid ImageControl::Grid() const
{
    const double ratio = devicePixelRatioF();
    return {ratio, QPointF(mapTo(window(), QPoint(0, 0))) * ratio, picture_.size()};
}

void ImageControl::RepaintArea(const TPixelRect& drawn)
{
    const TPixelRect inside{std::max(drawn.left, 0), std::max(drawn.top, 0), std::min(drawn.right, Width()),
                            std::min(drawn.bottom, Height())};
    if (inside.IsEmpty())
        return;
    // Until the first paint nothing is on the screen to compare with, and
    // start-up need not pay for the copy that is compared with.
    const TPixelRect changed = paintedOnce_ ? shown_.TakeChanges(picture_, inside) : inside;
    if (!changed.IsEmpty())
        update(LogicalRectShowing(changed));
}

QRect ImageControl::LogicalRectShowing(const TPixelRect& pixels) const
{
    const double ratio = devicePixelRatioF();
    if (ratio == 1)
        return {pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top};

    const DeviceGrid grid = Grid();
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    const auto [left, right] = grid.columns.DevicePixelsShowing(pixels.left, pixels.right);
    const auto [top, bottom] = grid.rows.DevicePixelsShowing(pixels.top, pixels.bottom);
    const QRect inWindow(
        QPoint(grid.columns.LogicalEdgeAtOrBefore(left), grid.rows.LogicalEdgeAtOrBefore(top)),
        QPoint(grid.columns.LogicalEdgeAtOrAfter(right) - 1, grid.rows.LogicalEdgeAtOrAfter(bottom) - 1));
    return inWindow.translated(-offset).intersected(rect());
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    paintedOnce_ = true;
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    // Each damaged rectangle on its own: two small ones far apart (a cross
    // and the next mirrored point's) cost only their own pixels.
    for (const QRect& damaged : event->region()) {
        if (toDevice.type() <= QTransform::TxTranslate)
            painter.drawImage(damaged, picture_, damaged); // one picture pixel per device pixel
        else
            PaintDevicePixels(painter, toDevice, damaged);
    }
    if (crosshair_.Shown())
        PaintCrosshair(painter, toDevice);
}

// Over the picture, never into it: each crosshair pixel on the device pixels
// that show that picture pixel, through the same grid as the picture.
void ImageControl::PaintCrosshair(QPainter& painter, const QTransform& toDevice)
{
    const double ratio = toDevice.m11();
    const DeviceGrid grid(ratio, {toDevice.dx(), toDevice.dy()}, picture_.size());
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (const KeyboardCrosshair::Pixel& pixel : crosshair_.Pixels()) {
        const auto [left, right] = grid.columns.DevicePixelsShowing(pixel.at.x(), pixel.at.x() + 1);
        const auto [top, bottom] = grid.rows.DevicePixelsShowing(pixel.at.y(), pixel.at.y() + 1);
        const QRectF onDevice(left - toDevice.dx(), top - toDevice.dy(), right - left, bottom - top);
        painter.fillRect(onDevice, QColor(pixel.color.r, pixel.color.g, pixel.color.b));
    }
    painter.restore();
}

void ImageControl::RepaintCrosshair(const QRect& was)
{
    QRect area = was;
    if (crosshair_.Shown())
        area |= crosshair_.Bounds();
    if (!area.isEmpty())
        update(LogicalRectShowing({area.left(), area.top(), area.right() + 1, area.bottom() + 1}));
}

void ImageControl::keyPressEvent(QKeyEvent* event)
{
    const QRect was = crosshair_.Shown() ? crosshair_.Bounds() : QRect();
    const bool repeat = IsRepeat(*event);
    releasedKey_ = 0;
    switch (crosshair_.Key(event->key(), event->modifiers(), repeat)) {
    case KeyboardCrosshair::Action::NotMine:
        QWidget::keyPressEvent(event);
        return;
    case KeyboardCrosshair::Action::Held:
        break;
    case KeyboardCrosshair::Action::Moved:
        RepaintCrosshair(was);
        emit crosshairMoved();
        break;
    case KeyboardCrosshair::Action::Place: {
        RepaintCrosshair(was);
        const QPoint at = crosshair_.Position();
        emit mouseDown(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
        break;
    }
    }
    event->accept();
}

void ImageControl::keyReleaseEvent(QKeyEvent* event)
{
    releasedKey_ = event->key();
    releasedAt_ = event->timestamp();
    QWidget::keyReleaseEvent(event);
}

// X repeats a key held down as a release and a press at one instant, and
// Qt marks them as a repeat only when it finds the press already queued
// behind the release: so a press of the key just released, in the same
// millisecond and with nothing between, is a repeat too. No hand is that
// quick.
bool ImageControl::IsRepeat(const QKeyEvent& press) const
{
    return press.isAutoRepeat() || (press.key() == releasedKey_ && press.timestamp() == releasedAt_);
}

// The focus shows nowhere but in the crosshair's keys: a window that is
// activated or left repaints nothing (QWidget would repaint all of it).
void ImageControl::focusInEvent(QFocusEvent* event)
{
    event->accept();
}

void ImageControl::focusOutEvent(QFocusEvent* event)
{
    releasedKey_ = 0;
    event->accept();
}

// Enlarged, the picture is drawn here device pixel by device pixel rather
// than scaled by the painter, whose rounding at fractional ratios is its
// own: presses are mapped through the same grid.
void ImageControl::PaintDevicePixels(QPainter& painter, const QTransform& toDevice, const QRect& damaged)
{
    const double ratio = toDevice.m11();
    const DeviceGrid grid(ratio, {toDevice.dx(), toDevice.dy()}, picture_.size());
    const QRect area = grid.DevicePixelsTouching(toDevice.mapRect(QRectF(damaged)));
    if (area.isEmpty())
        return;
    // Undo the ratio, so the enlarged picture lands one to one on the device.
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(QPointF(area.left() - toDevice.dx(), area.top() - toDevice.dy()), Enlarge(picture_, grid, area));
    painter.restore();
}

std::optional<QPoint> ImageControl::PixelUnder(QPointF inWindow) const
{
    const double ratio = devicePixelRatioF();
    const DeviceGrid grid = Grid();
    const std::optional<int> x = grid.columns.PixelAt(DeviceAxis::DevicePixelUnder(inWindow.x(), ratio));
    const std::optional<int> y = grid.rows.PixelAt(DeviceAxis::DevicePixelUnder(inWindow.y(), ratio));
    if (!x || !y)
        return std::nullopt;
    return QPoint(*x, *y);
}

void ImageControl::ReportPress(const QMouseEvent& event)
{
    // The window's position keeps the fraction that the widget's own rounds
    // away at a fractional ratio. While another button is held the press
    // comes here wherever the pointer is; one off the picture is not on it.
    releasedKey_ = 0; // a press comes between a key's release and its next press
    if (const std::optional<QPoint> pixel = PixelUnder(event.scenePosition())) {
        // A mouse session shows what it always showed: no crosshair.
        if (crosshair_.Shown()) {
            const QRect was = crosshair_.Bounds();
            crosshair_.Hide();
            RepaintCrosshair(was);
        }
        emit mouseDown(event.button(), event.modifiers(), pixel->x(), pixel->y());
    }
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    ReportPress(*event);
}

// Both presses of a double click add a point.
void ImageControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    ReportPress(*event);
}

// A press that the parent got although its device pixel shows the picture is
// a press on the picture, and so is every further press while a button stays
// held from it: the window system gives those to the widget that took the
// first. Presses held over from one on the parent's own pixels are not.
bool ImageControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != parent())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto& press = static_cast<const QMouseEvent&>(*event);
        if (press.buttons() == press.button())
            parentPressIsOurs_ = PixelUnder(press.scenePosition()).has_value();
        if (parentPressIsOurs_)
            ReportPress(press);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<const QMouseEvent&>(*event).buttons() == Qt::NoButton)
            parentPressIsOurs_ = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace curvillon
