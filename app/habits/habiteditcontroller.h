#pragma once

#include "core/models/habit.h"
#include "core/services/habits/habitdraft.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ModelContext;
class HabitReminderScheduler;
class SettingsStore;

// The C++ behind the habit editor sheet: the draft being edited, every caption and choice the
// sheet shows, and the save that writes the habit. Nothing reaches the store before save().
class HabitEditController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The editor belongs to the Habits section")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openChanged)
    /// "New Habit" or "Edit Habit".
    Q_PROPERTY(QString title READ title NOTIFY openChanged)
    /// "Create" or "Save".
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY openChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY draftChanged)
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY draftChanged)
    Q_PROPERTY(QString colorHex READ colorHex WRITE setColorHex NOTIFY draftChanged)
    Q_PROPERTY(int dailyTarget READ dailyTarget WRITE setDailyTarget NOTIFY draftChanged)
    Q_PROPERTY(int weeklyGoal READ weeklyGoal WRITE setWeeklyGoal NOTIFY draftChanged)
    Q_PROPERTY(bool isShared READ isShared WRITE setShared NOTIFY draftChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY draftChanged)
    Q_PROPERTY(bool hasPartner READ hasPartner NOTIFY openChanged)
    /// The icons to choose from, MenuChoice values whose value is the symbol's name.
    Q_PROPERTY(QVariantList iconChoices READ iconChoices NOTIFY draftChanged)
    /// The colour swatches, MenuChoice values whose value is the colour's hex.
    Q_PROPERTY(QVariantList palette READ palette NOTIFY draftChanged)
    /// HabitWeekdayCell values in display order.
    Q_PROPERTY(QVariantList weekdayCells READ weekdayCells NOTIFY draftChanged)
    Q_PROPERTY(QString repeatCaption READ repeatCaption NOTIFY draftChanged)
    /// "Off", "1 day a week", … "7 days a week".
    Q_PROPERTY(QStringList weeklyGoalChoices READ weeklyGoalChoices CONSTANT)
    Q_PROPERTY(QString goalCaption READ goalCaption NOTIFY draftChanged)
    /// HabitReminderRow values.
    Q_PROPERTY(QVariantList reminders READ reminders NOTIFY draftChanged)
    Q_PROPERTY(QString reminderCaption READ reminderCaption NOTIFY draftChanged)
    Q_PROPERTY(QString sharingCaption READ sharingCaption NOTIFY draftChanged)

public:
    HabitEditController(ModelContext &context, const SettingsStore &settings, HabitReminderScheduler &reminders,
                        QObject *parent = nullptr);

    // Opens the editor on the habit, or on a new habit when it is null.
    void begin(Habit *habit, double nextSortOrder, bool hasPartner);

    [[nodiscard]] bool isOpen() const { return m_isOpen; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString saveLabel() const;
    [[nodiscard]] QString name() const { return m_draft.name; }
    void setName(const QString &name);
    [[nodiscard]] QString icon() const { return m_draft.icon; }
    void setIcon(const QString &icon);
    [[nodiscard]] QString colorHex() const { return m_draft.colorHex; }
    void setColorHex(const QString &hex);
    [[nodiscard]] int dailyTarget() const { return m_draft.dailyTarget; }
    void setDailyTarget(int target);
    [[nodiscard]] int weeklyGoal() const { return m_draft.weeklyGoal; }
    void setWeeklyGoal(int goal);
    [[nodiscard]] bool isShared() const { return m_draft.isShared; }
    void setShared(bool shared);
    [[nodiscard]] bool canSave() const { return m_draft.canSave(); }
    [[nodiscard]] bool hasPartner() const { return m_hasPartner; }
    [[nodiscard]] QVariantList iconChoices() const;
    [[nodiscard]] QVariantList palette() const;
    [[nodiscard]] QVariantList weekdayCells() const;
    [[nodiscard]] QString repeatCaption() const;
    [[nodiscard]] static QStringList weeklyGoalChoices();
    [[nodiscard]] QString goalCaption() const;
    [[nodiscard]] QVariantList reminders() const;
    [[nodiscard]] QString reminderCaption() const;
    [[nodiscard]] QString sharingCaption() const;
    [[nodiscard]] const HabitDraft &draft() const { return m_draft; }

    Q_INVOKABLE void toggleWeekday(int weekday);
    Q_INVOKABLE void addReminder();
    Q_INVOKABLE void removeReminder(int row);
    Q_INVOKABLE void setReminderTime(int row, int hour, int minute);
    // Writes the habit and closes; does nothing while the name is blank.
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void openChanged();
    void draftChanged();

private:
    void changeDraft(const std::function<void(HabitDraft &)> &change);
    void close();

    QPointer<ModelContext> m_context;
    const SettingsStore &m_settings;
    HabitReminderScheduler &m_reminders;
    QPointer<Habit> m_habit;
    HabitDraft m_draft;
    double m_nextSortOrder = 1;
    bool m_hasPartner = false;
    bool m_isOpen = false;
};
