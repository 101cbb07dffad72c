#pragma once

#include "app/detail/tasksection.h"
#include "core/models/recurrencerule.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The rules of the date popover: due day, time of day, start date, duration, reminders and repeat
// of the shown task. Every edit takes effect at once and ends by stamping modifiedAt and
// rescheduling the task's reminders; only due-day and start-date edits write an activity entry.
class DatePopoverController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")
    /// The calendar's selection: the due day (or today for an undated task) at local noon, so that
    /// QML's Date shows the same day in any zone.
    Q_PROPERTY(QDateTime day READ dayForQml NOTIFY taskEdited)
    Q_PROPERTY(bool hasDueDate READ hasDueDate NOTIFY taskEdited)
    Q_PROPERTY(bool hasTime READ hasTime NOTIFY taskEdited)
    Q_PROPERTY(int hour READ hour NOTIFY taskEdited)
    Q_PROPERTY(int minute READ minute NOTIFY taskEdited)
    Q_PROPERTY(bool hasStartDate READ hasStartDate NOTIFY taskEdited)
    Q_PROPERTY(QDateTime startDay READ startDayForQml NOTIFY taskEdited)
    /// The start day as the app writes a date: "Mar 5, 2026".
    Q_PROPERTY(QString startDayText READ startDayText NOTIFY taskEdited)
    /// Shown under the start row once a start date was corrected; cleared when the popover opens.
    Q_PROPERTY(QString autoFixNote READ autoFixNote NOTIFY autoFixNoteChanged)
    Q_PROPERTY(QString durationMenuTitle READ durationMenuTitle NOTIFY taskEdited)
    /// MenuChoice entries of the duration menu; the value is the minutes, undefined for "None".
    Q_PROPERTY(QVariantList durationChoices READ durationChoices CONSTANT)
    /// MenuChoice entries of the reminders section, current when set; the value is the seconds.
    Q_PROPERTY(QVariantList reminderChoices READ reminderChoices NOTIFY taskEdited)
    Q_PROPERTY(bool hasRepeat READ hasRepeat NOTIFY taskEdited)
    Q_PROPERTY(QString repeatMenuTitle READ repeatMenuTitle NOTIFY taskEdited)
    /// MenuChoice entries of the repeat menu: "None", then the frequencies in the order of
    /// RecurrenceRule::Frequency; chooseRepeat() takes the position of the one chosen.
    Q_PROPERTY(QVariantList repeatChoices READ repeatChoices CONSTANT)
    Q_PROPERTY(bool isWeekly READ isWeekly NOTIFY taskEdited)
    Q_PROPERTY(int interval READ interval NOTIFY taskEdited)
    /// The range of the interval's stepper.
    Q_PROPERTY(int shortestInterval READ shortestInterval CONSTANT)
    Q_PROPERTY(int longestInterval READ longestInterval CONSTANT)
    Q_PROPERTY(QString intervalLabel READ intervalLabel NOTIFY taskEdited)
    Q_PROPERTY(QString repeatSummary READ repeatSummary NOTIFY taskEdited)
    /// MenuChoice entries of the weekly rule's pills, Sunday first: the locale's shortest day name,
    /// current when the rule repeats on that day; the value is the weekday.
    Q_PROPERTY(QVariantList weekdayPills READ weekdayPills NOTIFY taskEdited)

public:
    explicit DatePopoverController(ModelContext &context, QObject *parent = nullptr);

    [[nodiscard]] QDate day() const;
    [[nodiscard]] bool hasDueDate() const;
    [[nodiscard]] bool hasTime() const;
    [[nodiscard]] int hour() const;
    [[nodiscard]] int minute() const;
    [[nodiscard]] bool hasStartDate() const;
    [[nodiscard]] QDate startDay() const;
    [[nodiscard]] QString autoFixNote() const { return m_autoFixNote; }
    [[nodiscard]] QString startDayText() const;
    [[nodiscard]] QString durationMenuTitle() const;
    [[nodiscard]] QVariantList durationChoices() const;
    [[nodiscard]] QVariantList reminderChoices() const;
    [[nodiscard]] bool hasRepeat() const;
    [[nodiscard]] QString repeatMenuTitle() const;
    [[nodiscard]] QVariantList repeatChoices() const;
    [[nodiscard]] bool isWeekly() const;
    [[nodiscard]] int interval() const;
    [[nodiscard]] static int shortestInterval() { return int(RecurrenceRule::shortestInterval); }
    [[nodiscard]] static int longestInterval() { return int(RecurrenceRule::longestInterval); }
    [[nodiscard]] QString intervalLabel() const;
    [[nodiscard]] QString repeatSummary() const;
    [[nodiscard]] QVariantList weekdayPills() const;

    // The popover opened: no note yet.
    Q_INVOKABLE void open();
    void pickDay(QDate day);
    // A day picked in QML, as a local Date.
    Q_INVOKABLE void pickDayAt(const QDateTime &day) { pickDay(day.toLocalTime().date()); }
    Q_INVOKABLE void setTimeEnabled(bool enabled);
    Q_INVOKABLE void pickTime(int hour, int minute);
    void pickStartDay(QDate day);
    Q_INVOKABLE void pickStartDayAt(const QDateTime &day) { pickStartDay(day.toLocalTime().date()); }
    Q_INVOKABLE void addStartDate();
    Q_INVOKABLE void clearStartDate();
    // Clears due date, time, duration, reminders and repeat; the start date stays.
    Q_INVOKABLE void clearDate();
    // minutes undefined (or null) clears the duration.
    Q_INVOKABLE void setDuration(const QVariant &minutes);

    [[nodiscard]] Q_INVOKABLE bool isReminderOn(int seconds) const;
    Q_INVOKABLE void setReminder(int seconds, bool on);

    Q_INVOKABLE void removeRepeat();
    // An item of the repeat menu by its place in repeatChoices.
    Q_INVOKABLE void chooseRepeat(int index);
    // frequency is a RecurrenceRule::Frequency value.
    Q_INVOKABLE void setFrequency(int frequency);
    Q_INVOKABLE void setInterval(int interval);
    [[nodiscard]] Q_INVOKABLE bool isWeekdaySelected(int weekday) const;
    Q_INVOKABLE void toggleWeekday(int weekday);

    static const QList<int> durationPresets;

Q_SIGNALS:
    void autoFixNoteChanged();

protected:
    void resetViewState() override;

private:
    [[nodiscard]] QDateTime dayForQml() const { return QDateTime(day(), QTime(12, 0)); }
    [[nodiscard]] QDateTime startDayForQml() const { return QDateTime(startDay(), QTime(12, 0)); }
    void commit();
    void logDueChange();
    void showAutoFixNote(const QString &note);
    // A time of day on a local day; none when the calendar can form no such moment.
    [[nodiscard]] static std::optional<QDateTime> place(QDate day, int hour, int minute);

    QString m_autoFixNote;
};
