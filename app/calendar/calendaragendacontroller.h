#pragma once

#include "app/models/livequerymodel.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class PersistentModel;

// The agenda: the days from the anchor's on that hold anything, each a section of its all-day
// items (one row of chips, the section's header row) and its timed items (a row each, by start).
// The horizon grows as the user reaches the end of the list.
class CalendarAgendaController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime anchor READ anchor WRITE setAnchor NOTIFY anchorChanged)
    /// The calendar's day maps (CalendarDayMaps::TasksByDay, ExternalByDay and BusyByDay).
    Q_PROPERTY(QVariant tasksByDay READ tasksByDay WRITE setTasksByDay NOTIFY mapsChanged)
    Q_PROPERTY(QVariant externalByDay READ externalByDay WRITE setExternalByDay NOTIFY mapsChanged)
    Q_PROPERTY(QVariant busyByDay READ busyByDay WRITE setBusyByDay NOTIFY mapsChanged)
    Q_PROPERTY(int maxHorizon READ maxHorizon WRITE setMaxHorizon NOTIFY horizonChanged)
    Q_PROPERTY(int horizonDays READ horizonDays NOTIFY horizonChanged)
    /// The list ends before the maximum horizon: reaching its end lists more.
    Q_PROPERTY(bool canLoadMore READ canLoadMore NOTIFY horizonChanged)
    /// Rows by day ("sectionId"): a header row with the day's all-day chips, then one row per
    /// timed item with its "timeLabel".
    Q_PROPERTY(LiveQueryModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY emptyChanged)
    /// Counts the rebuilds, for bindings to what allDayItems() gives.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    /// "Tasks and calendar events from today onward will appear here."
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY anchorChanged)

public:
    enum class ItemKind { Task, Event, Busy, None };
    Q_ENUM(ItemKind)

    explicit CalendarAgendaController(QObject *parent = nullptr);

    [[nodiscard]] QDateTime anchor() const { return m_anchor; }
    void setAnchor(const QDateTime &anchor);
    [[nodiscard]] QVariant tasksByDay() const { return m_tasksByDay; }
    void setTasksByDay(const QVariant &map);
    [[nodiscard]] QVariant externalByDay() const { return m_externalByDay; }
    void setExternalByDay(const QVariant &map);
    [[nodiscard]] QVariant busyByDay() const { return m_busyByDay; }
    void setBusyByDay(const QVariant &map);
    [[nodiscard]] int maxHorizon() const { return m_maxHorizon; }
    void setMaxHorizon(int days);
    [[nodiscard]] int horizonDays() const { return m_horizonDays; }
    [[nodiscard]] bool canLoadMore() const { return m_horizonDays < m_maxHorizon; }
    [[nodiscard]] LiveQueryModel *rows() { return &m_rows; }
    [[nodiscard]] bool isEmpty() const { return m_rows.count() == 0; }
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] int revision() const { return m_revision; }

    // The end of the list came into view: 30 more days, up to the maximum.
    Q_INVOKABLE void loadMore();
    [[nodiscard]] Q_INVOKABLE static ItemKind kindOf(const QObject *item);
    // The all-day items of a section's day: tasks, then events, then busy blocks.
    [[nodiscard]] Q_INVOKABLE QList<QObject *> allDayItems(const QString &section) const;
    // "Today", "Tomorrow" or the weekday's name.
    [[nodiscard]] Q_INVOKABLE QString weekdayLabel(const QString &section) const;
    // "Mar 5", with the year outside the current one.
    [[nodiscard]] Q_INVOKABLE QString dateLabel(const QString &section) const;
    [[nodiscard]] Q_INVOKABLE bool isToday(const QString &section) const;
    // An event's calendar and, when it has one, its place: "Team · Room 4".
    [[nodiscard]] Q_INVOKABLE static QString eventDetailLine(const QObject *event);
    // What a screen reader calls an item (a busy block keeps its details private) and says after
    // that: a task's state, due date, priority and list, an event's detail line.
    [[nodiscard]] Q_INVOKABLE static QString spokenNameOf(const QObject *item);
    [[nodiscard]] Q_INVOKABLE static QString spokenDescriptionOf(const QObject *item);

Q_SIGNALS:
    void anchorChanged();
    void mapsChanged();
    void horizonChanged();
    void emptyChanged();
    void revisionChanged();

private:
    [[nodiscard]] bool hasItems(const QDateTime &day) const;
    [[nodiscard]] QList<PersistentModel *> timedItems(const QDateTime &day) const;
    [[nodiscard]] QList<PersistentModel *> allDayRecords(const QDateTime &day) const;
    void setHorizon(int days);
    void rebuild();

    LiveQueryModel m_rows;
    QDateTime m_anchor;
    QVariant m_tasksByDay;
    QVariant m_externalByDay;
    QVariant m_busyByDay;
    int m_maxHorizon = 365;
    int m_horizonDays;
    int m_revision = 0;
};
