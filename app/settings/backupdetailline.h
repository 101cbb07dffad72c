#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What reading a backup found, as its row's subtitle says it.
struct BackupDetailLine {
    Q_GADGET
    QML_VALUE_TYPE(backupDetailLine)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool readable MEMBER readable)
public:
    // Its date and item count, or that it can't be read.
    QString text;
    bool readable = false;

    friend bool operator==(const BackupDetailLine &, const BackupDetailLine &) = default;
};
