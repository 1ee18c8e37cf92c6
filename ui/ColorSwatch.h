#pragma once

#include <QColor>
#include <QWidget>

namespace curvillon {

// A plain rectangle filled with one color.
class ColorSwatch final : public QWidget {
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget* parent);

    void SetColor(const QColor& color);
    [[nodiscard]] QColor Color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DescribeColor();

    QColor color_ = Qt::black;
};

} // namespace curvillon
