/*
 * Holds the habit and look that the painted items draw with and repaints when either changes: the
 * look setters go through setLook(), whose lookChanged() leads to update().
 */
#include "app/habits/habitpainteditem.h"

#include "app/viewservices.h"
#include "core/services/shell/settingsstore.h"

HabitPaintedItem::HabitPaintedItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &HabitPaintedItem::lookChanged, this, [this] { update(); });
}

void HabitPaintedItem::classBegin()
{
    QQuickPaintedItem::classBegin();
    // firstWeekdaySetting() and moment() dereference this pointer, so they need classBegin()
    // first.
    m_settings = &ViewServices::of(this).settings();
}

qint64 HabitPaintedItem::firstWeekdaySetting() const
{
    return m_settings->firstWeekday();
}

HabitMetrics::Moment HabitPaintedItem::moment() const
{
    return HabitMetrics::Moment::current(firstWeekdaySetting());
}

void HabitPaintedItem::setHabit(Habit *habit)
{
    if (m_habit == habit)
        return;
    // This drops subclass connections from the old habit to this item too, so habitChanged() must
    // follow for them to reconnect.
    if (m_habit)
        disconnect(m_habit, nullptr, this, nullptr);
    m_habit = habit;
    if (m_habit)
        connect(m_habit, &Habit::changed, this, [this] { update(); });
    Q_EMIT habitChanged();
    update();
}

void HabitPaintedItem::setTextColor(const QColor &color)
{
    setLook(m_text, color);
}

void HabitPaintedItem::setSecondaryTextColor(const QColor &color)
{
    setLook(m_secondary, color);
}

void HabitPaintedItem::setColorBlindFriendly(bool friendly)
{
    setLook(m_colorBlind, friendly);
}
