#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One file attached to a task, as the detail panel's row shows it.
struct AttachmentRow {
    Q_GADGET
    QML_VALUE_TYPE(attachmentRow)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString sizeLabel MEMBER sizeLabel)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(bool isStale MEMBER isStale)
    Q_PROPERTY(bool hasFile MEMBER hasFile)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString tooltip MEMBER tooltip)
public:
    QString id;
    QString name;
    QString sizeLabel;
    QString icon;
    // The original moved; the stored copy may no longer match it.
    bool isStale = false;
    bool hasFile = false;
    // The line under the name: the size, or why opening may fail.
    QString subtitle;
    QString tooltip;

    friend bool operator==(const AttachmentRow &, const AttachmentRow &) = default;
};
