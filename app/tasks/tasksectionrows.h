#pragma once

#include "app/models/listrow.h"
#include "core/services/tasks/taskgrouping.h"

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

class TaskItem;
class TaskListModel;
class ThemeManager;
struct TaskListSection;

// Where the rows of a task list lie while it shows the sections of a grouping and nothing nested:
// each section is its header (when titled) and, unless folded, one row per task in the group's
// order. Knowing where each section starts, it turns a task filed again into one step of the model
// (a move, an insert or a removal) and the headers that step adds, removes or recounts, at a cost
// that does not grow with the list.
class TaskSectionRows {
public:
    // collapsed: the ids of the folded sections, read whenever a section appears.
    TaskSectionRows(TaskListModel &model, const ThemeManager &theme, const QSet<QString> &collapsed);

    // The header row of a section that holds count tasks; none for an untitled section.
    [[nodiscard]] static std::optional<ListRow> headerOf(const TaskListSection &section, int count, bool collapsed);
    [[nodiscard]] static bool isCollapsed(const TaskListSection &section, const QSet<QString> &collapsed);

    // Follows the sections of the groups that the model shows now (TaskListSectionBuilder::sectionsOf),
    // their tasks in rows of depth 0 and nothing else.
    void follow(const QList<TaskGroup> &groups);
    // The rows are not (only) sections' tasks any more: nothing is followed.
    void stop();
    [[nodiscard]] bool isFollowing() const { return m_following; }

    // Shows one task filed again in the grouping, as the grouping tells it (TaskGrouping::Refiled).
    void refile(const TaskGrouping &grouping, TaskItem *task, const std::optional<TaskGrouping::Place> &from,
                const std::optional<TaskGrouping::Place> &to);
    // The row of the place; -1 when it is not shown (its section is folded, or not followed).
    [[nodiscard]] int rowOf(const TaskGrouping::Place &place) const;

private:
    struct Section {
        QString groupID;
        QString sectionID;
        bool header = false;
        bool collapsed = false;
        int tasks = 0;
    };

    [[nodiscard]] qsizetype indexOf(const QString &groupID) const;
    // The first row of the section at the index: its header, or its first task.
    [[nodiscard]] int firstRowOf(qsizetype index) const;
    [[nodiscard]] int rowIn(qsizetype index, qsizetype position) const;
    // Adds the section of the group, which gains its first task, at its place among the others;
    // its index.
    qsizetype appear(const TaskGrouping &grouping, const QString &groupID);
    void disappear(qsizetype index);
    // Announces the header's count and colours again, when they changed.
    void recount(const TaskGrouping &grouping, qsizetype index);

    TaskListModel &m_model;
    const ThemeManager &m_theme;
    const QSet<QString> &m_collapsed;
    std::vector<Section> m_sections;
    bool m_following = false;
};
