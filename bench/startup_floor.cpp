// What Qt itself needs to show the program's two windows: the same titles,
// places and sizes, the three buttons and the instruction text in the same
// fonts, and a white 500 x 500 area, with nothing behind them. It ends after
// both windows' first paint, as the real program's benchmark build does.
#include "FirstPaintQuit.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace {

QFont WindowFont(int pixelHeight)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    curvillon::bench::FirstPaintQuit quitAfterFirstPaint;

    QWidget panel;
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

    QWidget draw;
    draw.setWindowTitle(QStringLiteral("Curvillon"));
    draw.setAutoFillBackground(true);
    draw.setPalette(QPalette(Qt::white));
    draw.setFont(WindowFont(10));
    draw.move(234, 77);
    draw.resize(502, 502);
    auto* area = new QWidget(&draw);
    area->setGeometry(1, 1, 500, 500);
    draw.show();

    quitAfterFirstPaint.Watch({&panel, &draw});
    return QApplication::exec();
}
