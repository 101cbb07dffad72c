#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One day of the habit detail panel's check-in history.
struct HabitHistoryRow {
    Q_GADGET
    QML_VALUE_TYPE(habitHistoryRow)
    Q_PROPERTY(QString dayLabel MEMBER dayLabel)
    /// "×2" where the count matters; empty otherwise.
    Q_PROPERTY(QString badge MEMBER badge)
    /// "Complete" or "1 of 3".
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(bool complete MEMBER complete)
    Q_PROPERTY(QString accessibilityLabel MEMBER accessibilityLabel)
public:
    QString dayLabel;
    QString badge;
    QString status;
    bool complete = false;
    QString accessibilityLabel;

    friend bool operator==(const HabitHistoryRow &, const HabitHistoryRow &) = default;
};
