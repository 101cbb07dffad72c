#pragma once

#include "app/models/livequerymodel.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class PersistentModel;

// The agenda: the days from the anchor's on that hold anything, each a section of its all-day
// items (one row of chips, the section's header row) and its timed items (a row each, by start).
// The horizon grows as the user reaches the end of the list. A crowded day lists a page of its
// items and folds the rest into a "+N more" row (and chip) that lists the next page.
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
    /// timed item with its "timeLabel", and on a crowded day a fold row whose "foldCount" says how
    /// many of its timed items are not listed (0 on every other row).
    Q_PROPERTY(LiveQueryModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY emptyChanged)
    /// A row lists a timed item, which the arrows walk: else the list is no place for the keys,
    /// which go to the days' all-day chips.
    Q_PROPERTY(bool hasItemRows READ hasItemRows NOTIFY revisionChanged)
    /// Counts the rebuilds, for bindings to what allDayFoldCount() gives.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    /// "Tasks and calendar events from today onward will appear here."
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY anchorChanged)

public:
    enum class ItemKind { Task, Event, Busy, None };
    Q_ENUM(ItemKind)

    // What a day lists of its timed items and of its all-day chips before its "+N more".
    static constexpr int rowsPerPage = 100;
    static constexpr int chipsPerPage = 20;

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
    [[nodiscard]] bool hasItemRows() const { return nextItemRow(-1, 1) >= 0; }
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] int revision() const { return m_revision; }

    // The end of the list came into view: 30 more days, up to the maximum.
    Q_INVOKABLE void loadMore();
    // The next row after `from`, one `step` at a time, that lists one item, where the keys go; a
    // day's header row holds only its chips. `from` when there is none.
    [[nodiscard]] Q_INVOKABLE int nextItemRow(int from, int step) const;
    [[nodiscard]] Q_INVOKABLE static CalendarAgendaController::ItemKind kindOf(const QObject *item);
    // The listed all-day items of a section's day, tasks, then events, then busy blocks, each
    // record as its row's object; the model follows every rebuild while its day is listed.
    [[nodiscard]] Q_INVOKABLE LiveQueryModel *allDayItems(const QString &section);
    // How many all-day items of a section's day are not listed.
    [[nodiscard]] Q_INVOKABLE int allDayFoldCount(const QString &section) const;
    // A "+N more" was chosen: the day lists its next page.
    Q_INVOKABLE void showMore(const QString &section);
    // "+1,200 more".
    [[nodiscard]] Q_INVOKABLE QString moreText(int count) const;
    // "Today", "Tomorrow" or the weekday's name.
    [[nodiscard]] Q_INVOKABLE QString weekdayLabel(const QString &section) const;
    // "Mar 5", with the year outside the current one.
    [[nodiscard]] Q_INVOKABLE QString dateLabel(const QString &section) const;
    [[nodiscard]] Q_INVOKABLE bool isToday(const QString &section) const;
    // An event's calendar and, when it has one, its place: "Team · Room 4".
    [[nodiscard]] Q_INVOKABLE static QString eventDetailLine(const QObject *event);
    // What a screen reader calls an item (a busy block keeps its details private) and says after
    // that: a task's state, due date, priority and list; the day of the section the item is
    // listed in and its time, and an event's calendar and place.
    [[nodiscard]] Q_INVOKABLE static QString spokenNameOf(const QObject *item);
    [[nodiscard]] Q_INVOKABLE QString spokenDescriptionOf(const QObject *item, const QString &section) const;

Q_SIGNALS:
    void anchorChanged();
    void mapsChanged();
    void horizonChanged();
    void emptyChanged();
    void revisionChanged();

private:
    // The first items of a day that a page lists, how many it holds in all and the first one
    // not listed.
    struct DaySlice {
        QList<PersistentModel *> listed;
        qsizetype total = 0;
        PersistentModel *firstFolded = nullptr;
    };

    [[nodiscard]] bool hasItems(const QDateTime &day) const;
    [[nodiscard]] DaySlice timedItems(const QDateTime &day, int limit) const;
    [[nodiscard]] DaySlice allDayRecords(const QDateTime &day, int limit) const;
    [[nodiscard]] int pagesOf(const QString &section) const;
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
    // The pages a day lists, where a "+N more" was chosen.
    QHash<QString, int> m_pages;
    // The fold rows' records (each the first item its row folds) and what they fold.
    QHash<const PersistentModel *, qsizetype> m_folds;
    // The start each listed timed row shows: an item that moves within its day keeps its row,
    // which reads its time again.
    QHash<const PersistentModel *, QDateTime> m_starts;
    // The all-day chips of the listed days that QML asked for, children of the controller.
    QHash<QString, LiveQueryModel *> m_allDayItems;
};
