#pragma once

#include "app/calendar/calendarblockwindow.h"
#include "app/calendar/calendardayitemsmodel.h"
#include "core/models/taskitem.h"
#include "core/services/calendar/calendardaymaps.h"

#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QSet>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class CalendarRecords;
class ModelContext;
class ThemeManager;
class UserAccount;

// The C++ side of one day of the week and day timeline: its header, the chips of its all-day
// cell, the placed blocks of its column and what drops, clicks and resizes there do. The column
// covers the whole day at 48 points an hour; slots are the half hours of the day's own clock.
// A change of its inputs lays the day out once, on the next turn of the event loop, however many
// of them one change of the store sets. The lanes are laid out over the whole day, but the column
// holds only the blocks near the part of the grid on screen (and the "+N" blocks, which the
// keyboard moves through, and a block being dragged); a column given no viewport holds them all.
class CalendarDayController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QDateTime day READ day WRITE setDay NOTIFY inputsChanged)
    Q_PROPERTY(QVariant tasksByDay READ tasksByDay WRITE setTasksByDay NOTIFY inputsChanged)
    Q_PROPERTY(QVariant externalByDay READ externalByDay WRITE setExternalByDay NOTIFY inputsChanged)
    Q_PROPERTY(QVariant busyByDay READ busyByDay WRITE setBusyByDay NOTIFY inputsChanged)
    Q_PROPERTY(double columnWidth READ columnWidth WRITE setColumnWidth NOTIFY inputsChanged)
    /// The part of the column the grid shows, in points from midnight.
    Q_PROPERTY(double viewportTop READ viewportTop WRITE setViewportTop NOTIFY viewportChanged)
    Q_PROPERTY(double viewportHeight READ viewportHeight WRITE setViewportHeight NOTIFY viewportChanged)
    /// Whether the column is on screen: one built ahead, hidden, holds only the blocks of the hours
    /// in view, and those around them come as it is scrolled.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY viewportChanged)
    /// Every block of the day, whatever the viewport: while the keys are in the timeline, so Tab
    /// and a reader reach each block, and the one the keys go to scrolls into view.
    Q_PROPERTY(bool wholeDay READ holdsWholeDay WRITE setHoldsWholeDay NOTIFY viewportChanged)
    Q_PROPERTY(QString weekdayName READ weekdayName NOTIFY inputsChanged)
    Q_PROPERTY(QString dayNumber READ dayNumber NOTIFY inputsChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY inputsChanged)
    Q_PROPERTY(bool isToday READ isToday NOTIFY nowChanged)
    Q_PROPERTY(QString loadLabel READ loadLabel NOTIFY contentChanged)
    Q_PROPERTY(CalendarDayItemsModel *blocks READ blocks CONSTANT)
    Q_PROPERTY(CalendarDayItemsModel *allDayItems READ allDayItems CONSTANT)
    /// The now line's height in the column, on today's column only.
    Q_PROPERTY(double nowY READ nowY NOTIFY nowChanged)
    /// Until the clock reaches the next minute, when the now line moves.
    Q_PROPERTY(int msToNextMinute READ msToNextMinute NOTIFY nowChanged)
    /// The column's whole height, the hours' heights that its blocks are placed by.
    Q_PROPERTY(double columnHeight READ columnHeight CONSTANT)

public:
    static constexpr double hourHeight = 48;
    static constexpr double dayHeight = 24 * hourHeight;
    [[nodiscard]] static double columnHeight() { return dayHeight; }
    static constexpr double laneMargin = 3;
    static constexpr double laneGap = 2;
    static constexpr double blockGap = 1;
    static constexpr double minimumBlockHeight = 22;
    static constexpr double minimumBlockWidth = 24;
    // Lanes a column gives a run of overlapping blocks at most, however wide it is, and the
    // narrowest a lane may be at 100 % text, wider in step with the text; the items beyond fold
    // into a "+N" in the run's last lane.
    static constexpr int maximumLanes = 12;
    static constexpr double minimumLaneWidth = 32;
    // Chips an all-day cell shows at most; a fuller day shows one fewer and "+N more".
    static constexpr int maximumAllDayChips = 4;
    static constexpr int slotMinutes = 30;
    static constexpr int lastSlotMinutes = 1410;

    explicit CalendarDayController(QObject *parent = nullptr);
    CalendarDayController(ModelContext &context, ThemeManager &theme, const CalendarRecords &records,
                          QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override;

    [[nodiscard]] QDateTime day() const { return m_day; }
    void setDay(const QDateTime &day);
    [[nodiscard]] QVariant tasksByDay() const;
    void setTasksByDay(const QVariant &map);
    [[nodiscard]] QVariant externalByDay() const;
    void setExternalByDay(const QVariant &map);
    [[nodiscard]] QVariant busyByDay() const;
    void setBusyByDay(const QVariant &map);
    [[nodiscard]] double columnWidth() const { return m_columnWidth; }
    void setColumnWidth(double width);
    [[nodiscard]] double viewportTop() const { return m_viewportTop; }
    void setViewportTop(double top);
    [[nodiscard]] double viewportHeight() const { return m_viewportHeight; }
    void setViewportHeight(double height);
    [[nodiscard]] bool holdsWholeDay() const { return m_wholeDay; }
    void setHoldsWholeDay(bool whole);
    [[nodiscard]] bool isShown() const { return m_shown; }
    void setShown(bool shown);
    // The lanes the column's width holds.
    [[nodiscard]] int laneLimit() const;

    [[nodiscard]] QString weekdayName() const;
    [[nodiscard]] QString dayNumber() const;
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] bool isToday() const;
    [[nodiscard]] QString loadLabel() const;
    [[nodiscard]] CalendarDayItemsModel *blocks() { return &m_blocks; }
    [[nodiscard]] CalendarDayItemsModel *allDayItems() { return &m_allDayItems; }
    [[nodiscard]] double nowY() const;
    [[nodiscard]] int msToNextMinute() const;

    // The slot at a height of the column: the half hour it lies in (a click), or the nearest
    // half hour (a drop), by the wall clock of the day; 23:30 at the latest.
    [[nodiscard]] Q_INVOKABLE QDateTime slotAt(double y, bool nearest) const;
    // What a reader hears of an all-day item of the day, which the keys meet alone: its title and day.
    [[nodiscard]] Q_INVOKABLE QString allDayItemName(const QString &title) const;
    // A dropped task drag: the first task moves to the slot, or to the day as an all-day task;
    // false when the text names no task of the calendar's.
    Q_INVOKABLE bool dropOnSlot(const QString &text, double y);
    Q_INVOKABLE bool dropAllDay(const QString &text);
    // A block's bottom edge dragged to this height: the task lasts the half hours it covers now.
    Q_INVOKABLE void resize(TaskItem *task, double height);
    // The times the block shows while its bottom edge is dragged to this height.
    [[nodiscard]] Q_INVOKABLE QString resizedTimeText(TaskItem *task, double height) const;
    // The times the block shows while it is dragged with its top at this height: the slot a drop
    // there gives, the task's length kept.
    [[nodiscard]] Q_INVOKABLE QString movedTimeText(TaskItem *task, double y) const;
    // A block held stays built wherever the grid scrolls: one being dragged or resized. A block
    // let go leaves with the next move of the window or the next layout.
    Q_INVOKABLE void hold(const QString &itemId, bool held);
    // The minute passed: the now line moves.
    Q_INVOKABLE void refreshNow();

Q_SIGNALS:
    void inputsChanged();
    void contentChanged();
    void nowChanged();
    void viewportChanged();

private:
    void attach(ModelContext &context, ThemeManager &theme, const CalendarRecords &records);
    void scheduleRebuild();
    void rebuild();
    void followViewport();
    // The laid-out blocks the window keeps, into the model.
    void showWindow();
    [[nodiscard]] CalendarDayItemsModel::Row taskBlock(TaskItem &task, double height) const;
    // "09:00 – 10:30": a task's block from its start to its end.
    [[nodiscard]] static QString blockTimeText(const QDateTime &start, const QDateTime &end);
    // "09:00 – 10:00" for a task starting then: a task without a length of its own is drawn an
    // hour long, and says so.
    [[nodiscard]] static QString taskTimeText(TaskItem &task, const QDateTime &start);
    [[nodiscard]] TaskItem *droppedTask(const QString &text) const;
    [[nodiscard]] QList<TaskItem *> tasksOfDay() const;
    [[nodiscard]] QList<ExternalEvent *> eventsOfDay() const;
    [[nodiscard]] QList<SharedBusyBlock *> busyOfDay() const;

    ModelContext *m_context = nullptr;
    ThemeManager *m_theme = nullptr;
    // Every task a drop may move, and the accounts that may have taken one.
    const CalendarRecords *m_records = nullptr;
    QDateTime m_day;
    CalendarDayMaps::TasksByDay m_tasksByDay;
    CalendarDayMaps::ExternalByDay m_externalByDay;
    CalendarDayMaps::BusyByDay m_busyByDay;
    double m_columnWidth = 0;
    // Set while QML sets the inputs one by one: the day is laid out once, when they are all there.
    bool m_isBeingMade = false;
    bool m_rebuildPending = false;
    double m_viewportTop = 0;
    double m_viewportHeight = 0;
    bool m_shown = true;
    bool m_wholeDay = false;
    // None until a viewport is given: then every block is built.
    std::optional<CalendarBlockWindow> m_window;
    QSet<QString> m_held;
    // Every block of the day as laid out, of which the model holds those in the window.
    QList<CalendarDayItemsModel::Row> m_laidOut;
    CalendarDayItemsModel m_blocks;
    CalendarDayItemsModel m_allDayItems;
};
