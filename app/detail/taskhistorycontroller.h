#pragma once

#include "app/detail/tasksection.h"

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>
#include <memory>

class LiveQueryModel;
class ThemeManager;

// The shown task's own activity entries, newest first, worded for the history section; the
// section lists the newest 40 and counts them all. It starts collapsed for every task.
class TaskHistoryController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")
    /// Rows (the newest 40): object, label, icon, iconColor, hasAuthor, authorName, authorInitials,
    /// authorColor, relativeTime, timeTooltip.
    Q_PROPERTY(QAbstractItemModel *entries READ entries CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool expanded READ isExpanded WRITE setExpanded NOTIFY expandedChanged)
    /// The header's tooltip and its spoken name, which say what a click does.
    Q_PROPERTY(QString toggleText READ toggleText NOTIFY expandedChanged)
    Q_PROPERTY(QString toggleAccessibleName READ toggleAccessibleName NOTIFY expandedChanged)

public:
    static constexpr int shownEntries = 40;

    TaskHistoryController(ModelContext &context, const ThemeManager &theme, QObject *parent = nullptr);
    ~TaskHistoryController() override;

    [[nodiscard]] QAbstractItemModel *entries() const;
    [[nodiscard]] LiveQueryModel *allEntries() const { return m_events.get(); }
    [[nodiscard]] int count() const;
    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    [[nodiscard]] QString toggleText() const;
    [[nodiscard]] QString toggleAccessibleName() const;
    Q_INVOKABLE void refreshTimes();

Q_SIGNALS:
    void countChanged();
    void expandedChanged();

protected:
    void resetViewState() override;

private:
    class FirstRows;

    std::unique_ptr<LiveQueryModel> m_events;
    std::unique_ptr<FirstRows> m_shown;
    bool m_expanded = false;
};
