#pragma once

#include "core/raster/RasterSurface.h"
#include "interaction/ColorDialogColor.h"

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <functional>

class QColorDialog;
class QLabel;
class QPushButton;

namespace curvillon {

class ColorSwatch;

// The program's main window: Clear, Exit, Curve Color and a swatch showing
// the curve color. It only asks for things to happen; the drawing window
// listens and does them.
class TControl_Panel final : public QWidget {
    Q_OBJECT

public:
    explicit TControl_Panel(QWidget* parent = nullptr);
    ~TControl_Panel() override;

    // Paints the swatch in the color curves are drawn in.
    void ShowCurveColor(Rgb curveColor);

    void ClearImage();
    void Finish();
    void ChangeColor();

    // What Curve Color does with the dialog: runs it and tells whether the
    // user confirmed a color. By default that is the modal exec(); a runner
    // set here answers in the user's place, so that the panel can be driven
    // without anyone at the screen.
    using ColorDialogRunner = std::function<bool(QColorDialog& dialog)>;
    void SetColorDialogRunner(ColorDialogRunner runColorDialog);

    // What Exit does after asking the drawing window to close: by default
    // ends the program with exit code 0; set here, something else happens in
    // its place (noting the request, say) and the program goes on.
    void SetProgramEnd(std::function<void()> endProgram);

    // The color dialog, made on first use: it is heavy, and most sessions
    // never open it, so start-up does not pay for it. Its custom colors
    // last for the run: none are read from or saved to any settings file.
    QColorDialog& ColorDialog1();

    QPushButton* const Button1;
    QPushButton* const Button2;
    QLabel* const StaticText1;
    QPushButton* const Button4;
    ColorSwatch* const ColorIndicator;

signals:
    void clearRequested();
    void finishRequested();
    // A confirmed color as the number 0x00BBGGRR (interaction/ColorValue.h
    // says why it travels as one number).
    void curveColorChosen(std::uint32_t colorValue);

private:
    QColorDialog* colorDialog_ = nullptr;
    ColorDialogColor dialogColor_;
    ColorDialogRunner runColorDialog_;
    std::function<void()> endProgram_;
};

} // namespace curvillon
