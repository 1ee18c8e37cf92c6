#pragma once

#include <QFont>
#include <QSize>

namespace curvillon {

// The windows' layout gives outer sizes, frame and caption included. The
// drawing window's 508 x 527 holds exactly the 502 x 502 client area that
// shows the whole surface inside a one-pixel border, so every window's frame
// takes 6 x 25 pixels of its outer size.
inline constexpr QSize kFrameSize{6, 25};

[[nodiscard]] constexpr QSize ClientSize(QSize outerSize)
{
    return outerSize - kFrameSize;
}

// The windows' font, as tall as asked in pixels; where MS Sans Serif is
// missing, the desktop's sans-serif stands in.
[[nodiscard]] inline QFont WindowFont(int pixelHeight)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

} // namespace curvillon
