#pragma once

#include "platform/calendar.h"
#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// One habit the user tracks: its schedule, check-ins, daily target, optional weekly goal,
// reminder times and the archive and sharing marks. The progress and streak rules of the Habits
// section live elsewhere; the record answers only the three questions below.
class Habit : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY changed)
    Q_PROPERTY(QDateTime createdAt READ createdAt NOTIFY changed)
    Q_PROPERTY(double sortOrder READ sortOrder NOTIFY changed)
    /// Weekday numbers, 1 = Sunday ... 7 = Saturday; empty means every day.
    Q_PROPERTY(QList<int> scheduledWeekdays READ scheduledWeekdays NOTIFY changed)
    /// One entry per check-in; a day's count is the number of entries on it.
    Q_PROPERTY(QVariantList checkInDays READ checkInDaysForQml NOTIFY changed)
    Q_PROPERTY(bool isArchived READ isArchived NOTIFY changed)
    Q_PROPERTY(int dailyTarget READ dailyTarget NOTIFY changed)
    Q_PROPERTY(QVariant weeklyGoalDays READ weeklyGoalDaysForQml NOTIFY changed)
    /// Minutes after local midnight.
    Q_PROPERTY(QList<int> reminderMinutes READ reminderMinutes NOTIFY changed)
    Q_PROPERTY(bool isShared READ isShared NOTIFY changed)
    Q_PROPERTY(bool receivedFromPartner READ receivedFromPartner NOTIFY changed)
    Q_PROPERTY(QVariant partnerAccountID READ partnerAccountIDForQml NOTIFY changed)

public:
    explicit Habit(const QString &name = {}, const QString &icon = QStringLiteral("leaf.fill"),
                   const QString &colorHex = QStringLiteral("35C759"), double sortOrder = 0);
    explicit Habit(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &value) { assign(m_name, value, "name"); }
    [[nodiscard]] QString icon() const { return m_icon; }
    void setIcon(const QString &value) { assign(m_icon, value, "icon"); }
    [[nodiscard]] QString colorHex() const { return m_colorHex; }
    void setColorHex(const QString &value) { assign(m_colorHex, value, "colorHex"); }
    [[nodiscard]] QDateTime createdAt() const { return m_createdAt; }
    void setCreatedAt(const QDateTime &value) { assign(m_createdAt, value, "createdAt"); }
    [[nodiscard]] double sortOrder() const { return m_sortOrder; }
    void setSortOrder(double value) { assign(m_sortOrder, value, "sortOrder"); }
    [[nodiscard]] QList<int> scheduledWeekdays() const { return m_scheduledWeekdays; }
    void setScheduledWeekdays(const QList<int> &value) { assign(m_scheduledWeekdays, value, "scheduledWeekdays"); }
    [[nodiscard]] QList<QDateTime> checkInDays() const { return m_checkInDays; }
    void setCheckInDays(const QList<QDateTime> &value) { assign(m_checkInDays, value, "checkInDays"); }
    [[nodiscard]] bool isArchived() const { return m_isArchived; }
    void setIsArchived(bool value) { assign(m_isArchived, value, "isArchived"); }
    [[nodiscard]] int dailyTarget() const { return m_dailyTarget; }
    void setDailyTarget(int value) { assign(m_dailyTarget, value, "dailyTarget"); }
    [[nodiscard]] std::optional<int> weeklyGoalDays() const { return m_weeklyGoalDays; }
    void setWeeklyGoalDays(std::optional<int> value) { assign(m_weeklyGoalDays, value, "weeklyGoalDays"); }
    [[nodiscard]] QList<int> reminderMinutes() const { return m_reminderMinutes; }
    void setReminderMinutes(const QList<int> &value) { assign(m_reminderMinutes, value, "reminderMinutes"); }
    [[nodiscard]] bool isShared() const { return m_isShared; }
    void setIsShared(bool value) { assign(m_isShared, value, "isShared"); }
    // Set by the pull for a record a partner's change brought here: theirs, held while they share it.
    [[nodiscard]] bool receivedFromPartner() const { return m_receivedFromPartner; }
    void setReceivedFromPartner(bool value) { assign(m_receivedFromPartner, value, "receivedFromPartner"); }
    // The partner whose record it is, for one received from a partner; none for one received before
    // records said whose they were.
    [[nodiscard]] std::optional<QUuid> partnerAccountID() const { return m_partnerAccountID; }
    void setPartnerAccountID(const std::optional<QUuid> &value)
    {
        assign(m_partnerAccountID, value, "partnerAccountID");
    }

    // Whether some check-in lies on the day of the date.
    [[nodiscard]] bool isCheckedIn(const QDateTime &date, const Calendar &calendar = Calendar::current()) const;
    // Removes one check-in of the date's day, or adds the start of that day when it has none.
    void toggleCheckIn(const QDateTime &date, const Calendar &calendar = Calendar::current());
    // Checked-in days in a row up to today, or up to yesterday while today has no check-in yet.
    // Schedule, target and weekly goal play no part.
    [[nodiscard]] int currentStreak(const Calendar &calendar = Calendar::current()) const;

private:
    [[nodiscard]] QVariant partnerAccountIDForQml() const { return QmlForm::of(m_partnerAccountID); }
    [[nodiscard]] QVariantList checkInDaysForQml() const { return QmlForm::of(m_checkInDays); }
    [[nodiscard]] QVariant weeklyGoalDaysForQml() const { return QmlForm::of(m_weeklyGoalDays); }

    [[nodiscard]] qsizetype indexOfCheckIn(QDate day, const Calendar &calendar) const;

    QString m_name;
    QString m_icon;
    QString m_colorHex;
    QDateTime m_createdAt;
    double m_sortOrder = 0;
    QList<int> m_scheduledWeekdays;
    QList<QDateTime> m_checkInDays;
    bool m_isArchived = false;
    int m_dailyTarget = 1;
    std::optional<int> m_weeklyGoalDays;
    QList<int> m_reminderMinutes;
    bool m_isShared = false;
    bool m_receivedFromPartner = false;
    std::optional<QUuid> m_partnerAccountID;
};
