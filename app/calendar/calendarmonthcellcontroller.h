#pragma once

#include "app/calendar/monthgridgeometry.h"
#include "app/models/livequerymodel.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CalendarRecords;
class ExternalEvent;
class ModelContext;
class TaskItem;

// What one day cell of the month grid shows: its day label, at most three items (tasks before
// events) and the count of the rest; and where a task dropped on it goes. New maps that leave the
// day's items as they were change nothing the cell shows, so its chips stay.
class CalendarMonthCellController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    /// The start of the cell's day.
    Q_PROPERTY(QDateTime day READ day WRITE setDay NOTIFY dayChanged)
    /// The day maps of the calendar (CalendarDayMaps::TasksByDay and ExternalByDay).
    Q_PROPERTY(QVariant tasksByDay READ tasksByDay WRITE setTasksByDay NOTIFY mapsChanged)
    Q_PROPERTY(QVariant externalByDay READ externalByDay WRITE setExternalByDay NOTIFY mapsChanged)
    /// How many chips fit under the day number, as the view measures: in the whole room, and
    /// beside the count of the rest.
    Q_PROPERTY(int chipRoom READ chipRoom WRITE setChipRoom NOTIFY roomChanged)
    Q_PROPERTY(int chipRoomBesideCount READ chipRoomBesideCount WRITE setChipRoomBesideCount NOTIFY roomChanged)
    /// The tasks and the events the cell shows, each record as its row's object.
    Q_PROPERTY(LiveQueryModel *shownTasks READ shownTasks CONSTANT)
    Q_PROPERTY(LiveQueryModel *shownEvents READ shownEvents CONSTANT)
    Q_PROPERTY(int overflowCount READ overflowCount NOTIFY itemsChanged)
    /// "+2 more".
    Q_PROPERTY(QString overflowText READ overflowText NOTIFY itemsChanged)
    Q_PROPERTY(bool isToday READ isToday NOTIFY dayChanged)
    /// The first of a month shows the month's name instead of its number.
    Q_PROPERTY(bool isFirstOfMonth READ isFirstOfMonth NOTIFY dayChanged)
    Q_PROPERTY(QString dayLabel READ dayLabel NOTIFY dayChanged)
    /// The day the grid's keys are on.
    Q_PROPERTY(QDateTime currentDay READ currentDay WRITE setCurrentDay NOTIFY currentDayChanged)
    /// The keys are on this cell's day.
    Q_PROPERTY(bool isCurrent READ isCurrent NOTIFY isCurrentChanged)
    /// What a screen reader calls the cell: "Today, Saturday, March 14, 2026, 3 tasks".
    Q_PROPERTY(QString spokenLabel READ spokenLabel NOTIFY itemsChanged)

public:
    explicit CalendarMonthCellController(QObject *parent = nullptr);
    CalendarMonthCellController(ModelContext &context, const CalendarRecords &records, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] QDateTime day() const { return m_day; }
    void setDay(const QDateTime &day);
    [[nodiscard]] QDateTime currentDay() const { return m_currentDay; }
    void setCurrentDay(const QDateTime &day);
    [[nodiscard]] bool isCurrent() const { return m_day.isValid() && m_day == m_currentDay; }
    [[nodiscard]] QVariant tasksByDay() const { return m_tasksByDay; }
    void setTasksByDay(const QVariant &map);
    [[nodiscard]] QVariant externalByDay() const { return m_externalByDay; }
    void setExternalByDay(const QVariant &map);
    [[nodiscard]] int chipRoom() const { return m_room.chips; }
    void setChipRoom(int chips);
    [[nodiscard]] int chipRoomBesideCount() const { return m_room.chipsBesideCount; }
    void setChipRoomBesideCount(int chips);

    [[nodiscard]] LiveQueryModel *shownTasks() { return &m_shownTasks; }
    [[nodiscard]] LiveQueryModel *shownEvents() { return &m_shownEvents; }
    [[nodiscard]] int overflowCount() const;
    [[nodiscard]] QString overflowText() const;
    [[nodiscard]] bool isToday() const;
    [[nodiscard]] bool isFirstOfMonth() const;
    [[nodiscard]] QString dayLabel() const;
    [[nodiscard]] QString spokenLabel() const;

    // Moves the first task the dragged text names to this day, keeping its time of day;
    // false (and nothing changes) when the text names none of the calendar's tasks.
    Q_INVOKABLE bool drop(const QString &dragText);

Q_SIGNALS:
    void dayChanged();
    void currentDayChanged();
    void isCurrentChanged();
    void mapsChanged();
    void roomChanged();
    void itemsChanged();

private:
    struct DayContent {
        QList<TaskItem *> tasks;
        QList<ExternalEvent *> events;
        MonthGridGeometry::CellItems items;
    };
    void setRoom(MonthGridGeometry::CellRoom room);
    // Reads the day's items from the maps; itemsChanged, and true, only when they are not the same.
    bool readItems();
    // Puts the items the room allows into the shown models; itemsChanged.
    void showItems();

    ModelContext *m_context = nullptr;
    // Every task of the calendar: the ones a drop may move.
    const CalendarRecords *m_records = nullptr;
    QDateTime m_day;
    QDateTime m_currentDay;
    QVariant m_tasksByDay;
    QVariant m_externalByDay;
    MonthGridGeometry::CellRoom m_room;
    DayContent m_content;
    LiveQueryModel m_shownTasks { this };
    LiveQueryModel m_shownEvents { this };
};
