#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The grove's own colours: success, danger and the colour of each species tier.
class GroveStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor danger READ danger CONSTANT)

public:
    explicit GroveStyle(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    [[nodiscard]] static QColor success() { return QColor(0x35, 0xC7, 0x59); }
    [[nodiscard]] static QColor danger() { return QColor(0xE0, 0x31, 0x31); }
    // 1 green, 2 amber, 3 purple, 4 teal, anything else gold.
    [[nodiscard]] Q_INVOKABLE QColor tierColor(int tier) const;
};
