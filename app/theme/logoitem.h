#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The product logo: the accent-coloured tile with the white leaf-tick mark, drawn in the
// largest centred square of the item. Hidden from accessibility.
class LogoItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(QuorvaleLogo)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged)

public:
    explicit LogoItem(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void accentChanged();

private:
    QColor m_accent;
};
