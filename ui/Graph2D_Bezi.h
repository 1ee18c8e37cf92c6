#pragma once

#include "core/curve/BezierDrawing.h"
#include "core/raster/RasterSurface.h"
#include "core/world/WorldWindow.h"

#include <QWidget>

#include <cstdint>

class QFrame;

namespace curvillon {

class ImageControl;
class TControl_Panel;

// The drawing window: a white 500 x 500 surface in a one-pixel border. The
// drawing itself (world window, clicks, curve color) is the core's
// BezierDrawing over the surface; this window shows it and passes on what
// the mouse and the control panel ask for.
class TDraw2D final : public QWidget {
    Q_OBJECT

public:
    // Builds the window and runs its start-up (SetBeziere), which also paints
    // the control panel's swatch; so the panel must exist first. The window
    // is not shown: whoever made it shows it (ShowWindows, in the program).
    explicit TDraw2D(TControl_Panel& controlPanel);

    void SetBeziere();
    void BeziereCurve(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // The control panel's commands.
    void ClearImage();
    void SetCurveColor(std::uint32_t colorValue);

    [[nodiscard]] Rgb CurveColor() const { return drawing_.CurveColor(); }
    [[nodiscard]] std::int32_t ClickIndex() const { return drawing_.ClickIndex(); }
    [[nodiscard]] const WorldWindow& World() const { return drawing_.World(); }
    // What a screen reader hears of the surface: where the next point goes
    // (NextPointDescription), and a count of the times that changed, the
    // surface's accessible value, that tells it when.
    [[nodiscard]] QString NextPoint() const;
    [[nodiscard]] std::uint32_t SurfaceChanges() const { return surfaceChanges_; }

    QFrame* const Panel1;
    ImageControl* const Image1;

private:
    // Tells a screen reader, if one listens, that the crosshair moved or the
    // points changed.
    void TellScreenReader();

    TControl_Panel& controlPanel_;
    BezierDrawing drawing_; // over *Image1
    std::uint32_t surfaceChanges_ = 0;
};

} // namespace curvillon
