#pragma once

// What Qt itself needs to show the program's two windows: the same titles,
// places and sizes, the three buttons and the instruction text in the same
// fonts, and a white 500 x 500 area, with nothing behind them. The yardstick
// the program's start-up and presses are measured against.
#include "ui/WindowMetrics.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace curvillon::bench {

struct BareWindows {
    BareWindows()
    {
        panel.setWindowTitle(QStringLiteral("Control Panel"));
        panel.setFont(WindowFont(10));
        panel.move(6, 77);
        panel.resize(220, 125);
        auto* clear = new QPushButton(QStringLiteral("Clear"), &panel);
        clear->setGeometry(13, 7, 66, 26);
        auto* exit = new QPushButton(QStringLiteral("Exit"), &panel);
        exit->setGeometry(98, 7, 65, 26);
        auto* text = new QLabel(QStringLiteral("Set Points by Mouse"), &panel);
        text->setFont(WindowFont(15));
        text->move(20, 46);
        text->adjustSize();
        auto* color = new QPushButton(QStringLiteral("Curve Color"), &panel);
        color->setGeometry(8, 70, 81, 25);
        panel.show();

        draw.setWindowTitle(QStringLiteral("Curvillon"));
        draw.setAutoFillBackground(true);
        draw.setPalette(QPalette(Qt::white));
        draw.setFont(WindowFont(10));
        draw.move(234, 77);
        draw.resize(502, 502);
        area->setGeometry(1, 1, 500, 500);
        draw.show();
    }

    QWidget panel;
    QWidget draw;
    QWidget* area = new QWidget(&draw);
};

} // namespace curvillon::bench
