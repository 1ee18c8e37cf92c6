#pragma once

#include "core/curve/BezierChain.h"
#include "core/raster/RasterSurface.h"
#include "core/world/WorldWindow.h"

#include <QWidget>

#include <cstdint>

class QFrame;

namespace curvillon {

class ImageControl;
class TControl_Panel;

// The drawing window: a white 500 x 500 surface in a one-pixel border. It
// owns the surface, the curve color, the world window and the click state,
// and does what the control panel asks for.
class TDraw2D final : public QWidget {
    Q_OBJECT

public:
    // Builds the window and runs its start-up (SetBeziere), which also paints
    // the control panel's swatch; so the panel must exist first.
    explicit TDraw2D(TControl_Panel& controlPanel);

    void SetBeziere();
    void BeziereCurve(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // The control panel's commands.
    void ClearImage();
    void SetCurveColor(std::uint32_t colorValue);

    [[nodiscard]] Rgb CurveColor() const { return {CurveR, CurveG, CurveB}; }
    [[nodiscard]] std::int32_t ClickIndex() const { return chain_.ClickIndex(); }
    [[nodiscard]] const WorldWindow& World() const { return world_; }

    QFrame* const Panel1;
    ImageControl* const Image1;

private:
    void SetImageSize(std::int32_t width, std::int32_t height);

    TControl_Panel& controlPanel_;
    WorldWindow world_;
    BezierChain chain_;
    std::uint8_t CurveR = 0;
    std::uint8_t CurveG = 0;
    std::uint8_t CurveB = 0;
};

} // namespace curvillon
