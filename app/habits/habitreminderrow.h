#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A reminder time of the habit editor: the hour and minute its boxes show and what the row says.
struct HabitReminderRow {
    Q_GADGET
    QML_VALUE_TYPE(habitReminderRow)
    Q_PROPERTY(int hour MEMBER hour)
    Q_PROPERTY(int minute MEMBER minute)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString removeLabel MEMBER removeLabel)
public:
    int hour = 0;
    int minute = 0;
    // The time in the locale's style.
    QString label;
    // What a screen reader says of the row's remove button.
    QString removeLabel;

    friend bool operator==(const HabitReminderRow &, const HabitReminderRow &) = default;
};
