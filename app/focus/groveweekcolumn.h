#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One figure of this week against the last: its value, and the change with its arrow.
struct GroveWeekColumn {
    Q_GADGET
    QML_VALUE_TYPE(groveWeekColumn)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString deltaText MEMBER deltaText)
    Q_PROPERTY(QString deltaSymbol MEMBER deltaSymbol)
    Q_PROPERTY(int deltaSign MEMBER deltaSign)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)
public:
    QString value;
    QString label;
    // "41m", or "even" without a change.
    QString deltaText;
    QString deltaSymbol;
    // 1 up, -1 down, 0 even.
    int deltaSign = 0;
    QString accessibleName;

    friend bool operator==(const GroveWeekColumn &, const GroveWeekColumn &) = default;
};
