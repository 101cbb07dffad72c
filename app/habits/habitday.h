#pragma once

#include <QDate>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Habit;

// A day of a habit as the week strip's dot and the heat map's tooltip and menu read it: its
// check-ins, its texts and which menu items it offers.
struct HabitDay {
    Q_GADGET
    QML_VALUE_TYPE(habitDay)
    Q_PROPERTY(QDate date MEMBER date)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(bool complete MEMBER complete)
    Q_PROPERTY(bool partial MEMBER partial)
    Q_PROPERTY(double progress MEMBER progress)
    Q_PROPERTY(bool scheduled MEMBER scheduled)
    Q_PROPERTY(bool today MEMBER today)
    /// A day of a habit and not ahead of today: a click or the menu checks in on it.
    Q_PROPERTY(bool takesCheckIns MEMBER takesCheckIns)
    /// The weekday's letter under a dot.
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QString help MEMBER help)
    Q_PROPERTY(QString accessibilityLabel MEMBER accessibilityLabel)
    /// How a dot takes a check-in; empty where it takes none (an archived habit's row).
    Q_PROPERTY(QString accessibleDescription MEMBER accessibleDescription)
    Q_PROPERTY(bool canAdd MEMBER canAdd)
    Q_PROPERTY(bool canRemove MEMBER canRemove)
    Q_PROPERTY(bool offersClear MEMBER offersClear)
public:
    QDate date;
    int count = 0;
    bool complete = false;
    // Some check-ins towards a target of two or more.
    bool partial = false;
    // How far the day got towards the target, 0 to 1.
    double progress = 0;
    bool scheduled = true;
    bool today = false;
    bool takesCheckIns = false;
    QString symbol;
    QString help;
    QString accessibilityLabel;
    QString accessibleDescription;
    bool canAdd = false;
    bool canRemove = false;
    bool offersClear = false;

    // The day's check-ins and menu state; the texts are the view's.
    [[nodiscard]] static HabitDay of(const Habit &habit, QDate date, int count, QDate today);

    friend bool operator==(const HabitDay &, const HabitDay &) = default;
};
