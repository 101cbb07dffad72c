#pragma once

#include "core/services/capture/quickaddtoken.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The capsule of one token the quick-add line recognised: "Tomorrow" with a calendar icon.
struct QuickAddChip {
    Q_GADGET
    QML_VALUE_TYPE(quickAddChip)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QColor color MEMBER color)
public:
    QString id;
    // What removing the chip keeps out of the parse; the view has no use for it.
    QuickAddToken token;
    QString icon;
    QString label;
    QColor color;

    friend bool operator==(const QuickAddChip &, const QuickAddChip &) = default;
};
