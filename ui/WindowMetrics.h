#pragma once

#include <QFont>
#include <QSize>
#include <QStringList>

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

// The windows' font, as tall as asked in pixels: MS Sans Serif, or where it
// is missing the desktop's sans-serif. On Windows MS Sans Serif is a bitmap
// font of a few fixed sizes, none of them 10 pixels, which does not grow with
// the display scale (at 150 % "Curve Color" no longer fits its button), so
// there it is the same face drawn from outlines, Microsoft Sans Serif, or
// where that is missing (Wine) its sibling Tahoma. (A work-around, listed in
// ui/platform/README.md.)
[[nodiscard]] inline QFont WindowFont(int pixelHeight)
{
    QFont font;
#ifdef Q_OS_WIN
    font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma")});
#else
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
#endif
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

} // namespace curvillon
