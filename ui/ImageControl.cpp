#include "ui/ImageControl.h"

#include "ui/DeviceGrid.h"
#include "ui/QtCrosshairKeys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <bit>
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

// Qt draws pictures in the screen's own format (32 bits a pixel, blue,
// green, red, then 255 in memory) without converting them; from 24-bit blue,
// green, red it has no fast way (every pixel on its own, on extra threads),
// which was most of what showing the first picture cost. So the pixels to
// show are put into that format here: each pixel's three bytes as they are,
// and a fourth of 255.

QRgb Opaque(const std::uint8_t* pixel)
{
    return qRgb(pixel[2], pixel[1], pixel[0]);
}

// `count` pixels in a row, four at a time: their twelve bytes read as three
// little-endian words hold the four pixels' bytes in order.
void CopyRowOpaque(const std::uint8_t* from, QRgb* to, int count)
{
    constexpr QRgb kOpaque = 0xff000000U;
    int done = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; done + 4 <= count; done += 4, from += 4 * kBytesPerPixel, to += 4) {
            std::array<std::uint32_t, 3> words{};
            std::memcpy(words.data(), from, sizeof words);
            to[0] = kOpaque | words[0];
            to[1] = kOpaque | words[0] >> 24 | words[1] << 8;
            to[2] = kOpaque | words[1] >> 16 | words[2] << 16;
            to[3] = kOpaque | words[2] >> 8;
        }
    }
    for (; done < count; ++done, from += kBytesPerPixel)
        *to++ = Opaque(from);
}

// The rectangle `area` of the picture, in the screen's format.
QImage ScreenCopy(const QImage& picture, const QRect& area)
{
    QImage copy(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < copy.height(); ++y)
        CopyRowOpaque(picture.constScanLine(area.top() + y) + kBytesPerPixel * static_cast<std::size_t>(area.left()),
                      reinterpret_cast<QRgb*>(copy.scanLine(y)), copy.width());
    return copy;
}

// The one color of the rectangle `area` of the picture, if it has only one:
// a white surface, after start-up or Clear, is shown as a fill, with no
// copy at all.
std::optional<Rgb> UniformColor(const QImage& picture, const QRect& area)
{
    if (area.isEmpty())
        return std::nullopt;
    const std::size_t rowBytes = kBytesPerPixel * static_cast<std::size_t>(area.width());
    const auto rowOf = [&](int y) {
        return picture.constScanLine(y) + kBytesPerPixel * static_cast<std::size_t>(area.left());
    };
    const std::uint8_t* first = rowOf(area.top());
    for (std::size_t k = kBytesPerPixel; k < rowBytes; ++k)
        if (first[k] != first[k - kBytesPerPixel])
            return std::nullopt;
    for (int y = area.top() + 1; y <= area.bottom(); ++y)
        if (std::memcmp(rowOf(y), first, rowBytes) != 0)
            return std::nullopt;
    return Rgb{first[2], first[1], first[0]};
}

// The picture enlarged onto the device pixels `area` of the grid, in the
// screen's format.
QImage Enlarge(const QImage& picture, const DeviceGrid& grid, const QRect& area)
{
    const std::vector<int> columns = PixelsShown(grid.columns, area.left(), area.right() + 1);
    const std::vector<int> rows = PixelsShown(grid.rows, area.top(), area.bottom() + 1);
    QImage enlarged(static_cast<int>(columns.size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < enlarged.height(); ++y) {
        const std::uint8_t* from = picture.constScanLine(rows[static_cast<std::size_t>(y)]);
        auto* to = reinterpret_cast<QRgb*>(enlarged.scanLine(y));
        for (const int column : columns)
            *to++ = Opaque(from + kBytesPerPixel * static_cast<std::size_t>(column));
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
    crosshair_ = KeyboardCrosshair(width, height);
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
    const TPixelRect inside = drawn.Intersected({0, 0, Width(), Height()});
    if (inside.IsEmpty())
        return;
    // Until the first paint nothing is on the screen to compare with, and
    // start-up need not pay for the copy that is compared with.
    const TPixelRect changed = paintedOnce_ ? shown_.TakeChanges(*this, inside) : inside;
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
        if (toDevice.type() > QTransform::TxTranslate)
            PaintDevicePixels(painter, toDevice, damaged);
        else if (const std::optional<Rgb> color = UniformColor(picture_, damaged)) // one picture pixel per device pixel
            painter.fillRect(damaged, QColor(color->r, color->g, color->b));
        else
            painter.drawImage(damaged.topLeft(), ScreenCopy(picture_, damaged));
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
        const auto [left, right] = grid.columns.DevicePixelsShowing(pixel.at.x, pixel.at.x + 1);
        const auto [top, bottom] = grid.rows.DevicePixelsShowing(pixel.at.y, pixel.at.y + 1);
        const QRectF onDevice(left - toDevice.dx(), top - toDevice.dy(), right - left, bottom - top);
        painter.fillRect(onDevice, QColor(pixel.color.r, pixel.color.g, pixel.color.b));
    }
    painter.restore();
}

// Its old place and its new one each on its own: a jump across the surface
// repaints two small squares, not the band between them.
void ImageControl::RepaintCrosshair(const TPixelRect& was)
{
    for (const TPixelRect& area : {was, crosshair_.Shown() ? crosshair_.Bounds() : TPixelRect{}})
        if (!area.IsEmpty())
            update(LogicalRectShowing(area));
}

void ImageControl::keyPressEvent(QKeyEvent* event)
{
    const TPixelRect was = crosshair_.Shown() ? crosshair_.Bounds() : TPixelRect{};
    const bool repeat = IsRepeat(*event);
    releasedKey_ = 0;
    switch (crosshair_.Key(CrosshairKeyOf(event->key()), KeyModifiersOf(event->modifiers()), repeat)) {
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
        const TScreenPoint at = crosshair_.Position();
        emit mouseDown(Qt::LeftButton, Qt::NoModifier, at.x, at.y);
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
// quick. (A work-around, listed in ui/platform/README.md.)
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
    const QPointF at(area.left() - toDevice.dx(), area.top() - toDevice.dy());
    const QRect shown(QPoint(*grid.columns.PixelAt(area.left()), *grid.rows.PixelAt(area.top())),
                      QPoint(*grid.columns.PixelAt(area.right()), *grid.rows.PixelAt(area.bottom())));
    if (const std::optional<Rgb> color = UniformColor(picture_, shown))
        painter.fillRect(QRectF(at, QSizeF(area.size())), QColor(color->r, color->g, color->b));
    else
        painter.drawImage(at, Enlarge(picture_, grid, area));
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
            const TPixelRect was = crosshair_.Bounds();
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
