#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A progress ring: a faint full circle, and over it the done part from the top, clockwise. An
// empty ring still shows a dot at the top; progress past 1 shows a full ring.
class WidgetRing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
public:
    explicit WidgetRing(QQuickItem *parent = nullptr);

    [[nodiscard]] double progress() const { return m_progress; }
    void setProgress(double progress);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double lineWidth);

    // The part of the circle drawn in full colour.
    [[nodiscard]] static double clampedProgress(double progress);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void progressChanged();
    void colorChanged();
    void lineWidthChanged();

private:
    double m_progress = 0;
    QColor m_color;
    double m_lineWidth = 1;
};
