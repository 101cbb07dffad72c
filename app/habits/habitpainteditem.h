#pragma once

#include "core/models/habit.h"
#include "core/services/habits/habitmetrics.h"

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class SettingsStore;

// What the painted habit items share: the habit they draw, repainted when it changes, the look
// the view hands them, and the settings their weeks start by. QML makes them: they take the
// settings from the view services in classBegin().
class HabitPaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Habit *habit READ habit WRITE setHabit NOTIFY habitChanged)
    Q_PROPERTY(QColor textColor MEMBER m_text WRITE setTextColor NOTIFY lookChanged)
    Q_PROPERTY(QColor secondaryTextColor MEMBER m_secondary WRITE setSecondaryTextColor NOTIFY lookChanged)
    /// Marks that do not depend on colour (check marks, hatching), so that nothing reads by shade alone.
    Q_PROPERTY(bool colorBlindFriendly MEMBER m_colorBlind WRITE setColorBlindFriendly NOTIFY lookChanged)

public:
    explicit HabitPaintedItem(QQuickItem *parent = nullptr);

    void classBegin() override;

    [[nodiscard]] Habit *habit() const { return m_habit; }
    void setHabit(Habit *habit);
    void setTextColor(const QColor &color);
    void setSecondaryTextColor(const QColor &color);
    void setColorBlindFriendly(bool friendly);

Q_SIGNALS:
    void habitChanged();
    void lookChanged();

protected:
    [[nodiscard]] qint64 firstWeekdaySetting() const;
    // Now, with weeks from the first-weekday preference.
    [[nodiscard]] HabitMetrics::Moment moment() const;

    // Sets a look property and announces the change when the value is new.
    template<typename T> void setLook(T &member, const T &value)
    {
        if (std::exchange(member, value) != value)
            Q_EMIT lookChanged();
    }

    QPointer<Habit> m_habit;
    QColor m_text;
    QColor m_secondary;
    bool m_colorBlind = false;

private:
    const SettingsStore *m_settings = nullptr;
};
