/*
 * Keeps an outline of the sections on show and finds model rows by adding up the sections before
 * them. follow() loads the outline, refile() changes it together with the model, and rowOf() only
 * reads it. Row numbers hold only while outline and model agree, so a change to one needs the
 * matching change to the other. The fold state is copied when a section enters the outline; a
 * later change to the shared set does not reach that entry until follow() runs again.
 */
#include "app/tasks/tasksectionrows.h"

#include "app/tasks/tasklistmodel.h"
#include "core/services/tasks/tasklistsection.h"

#include <algorithm>

TaskSectionRows::TaskSectionRows(TaskListModel &model, const ThemeManager &theme, const QSet<QString> &collapsed)
    : m_model(model)
    , m_theme(theme)
    , m_collapsed(collapsed)
{
}

std::optional<ListRow> TaskSectionRows::headerOf(const TaskListSection &section, int count, bool collapsed)
{
    if (!section.title)
        return std::nullopt;
    return ListRow::header(section.id, *section.title, section.tint, count, collapsed);
}

// An untitled section counts as open even if its id is in the set, as it has no header to unfold
// it by.
bool TaskSectionRows::isCollapsed(const TaskListSection &section, const QSet<QString> &collapsed)
{
    return section.title && collapsed.contains(section.id);
}

void TaskSectionRows::follow(const QList<TaskGroup> &groups)
{
    m_sections.clear();
    for (const TaskGroup &group : groups) {
        // Empty groups get no entry, which matches refile(): it drops a section once its last task
        // leaves.
        if (group.tasks.isEmpty())
            continue;
        const TaskListSection section = TaskListSectionBuilder::sectionOf(group, m_theme);
        m_sections.push_back(
            { group.id, section.id, bool(section.title), isCollapsed(section, m_collapsed), int(group.tasks.size()) });
    }
    m_following = true;
}

void TaskSectionRows::stop()
{
    m_sections.clear();
    m_following = false;
}

qsizetype TaskSectionRows::indexOf(const QString &groupID) const
{
    const auto section = std::find_if(m_sections.cbegin(), m_sections.cend(),
                                      [&groupID](const Section &candidate) { return candidate.groupID == groupID; });
    return section == m_sections.cend() ? -1 : section - m_sections.cbegin();
}

// A header counts as one row and a folded section's tasks as none. Take a header with 3 tasks, a
// folded header with 5 and an untitled section with 2: they start at rows 0, 4 and 5.
int TaskSectionRows::firstRowOf(qsizetype index) const
{
    int row = 0;
    for (qsizetype i = 0; i < index; ++i)
        row += int(m_sections[size_t(i)].header) + (m_sections[size_t(i)].collapsed ? 0 : m_sections[size_t(i)].tasks);
    return row;
}

// The position counts from 0 within the group. In a titled section that starts at row 5, position
// 2 is row 5 + 1 + 2 = 8.
int TaskSectionRows::rowIn(qsizetype index, qsizetype position) const
{
    const Section &section = m_sections[size_t(index)];
    return section.collapsed ? -1 : firstRowOf(index) + int(section.header) + int(position);
}

int TaskSectionRows::rowOf(const TaskGrouping::Place &place) const
{
    const qsizetype index = indexOf(place.groupID);
    return index < 0 ? -1 : rowIn(index, place.position);
}

qsizetype TaskSectionRows::appear(const TaskGrouping &grouping, const QString &groupID)
{
    // Sections come in the grouping's order of groups.
    const QStringList order = grouping.groupIDs();
    const qsizetype rank = order.indexOf(groupID);
    // The new section goes before the first shown one that ranks after it. With groups A, B, C, D
    // and only A and D shown, C lands before D at index 1.
    const auto place = std::find_if(m_sections.cbegin(), m_sections.cend(),
                                    [&](const Section &section) { return order.indexOf(section.groupID) > rank; });
    const TaskListSection section = TaskListSectionBuilder::sectionOf(grouping.heading(groupID), m_theme);
    const bool collapsed = isCollapsed(section, m_collapsed);
    // Taken before the insert, which invalidates the iterator.
    const qsizetype index = place - m_sections.cbegin();
    // Starts with 0 tasks because refile() adds the arriving task itself.
    m_sections.insert(place, Section { groupID, section.id, bool(section.title), collapsed, 0 });
    // Made for the task that comes: the count it will have.
    if (const std::optional<ListRow> header = headerOf(section, 1, collapsed))
        m_model.insertComputedRow(firstRowOf(index), *header);
    return index;
}

void TaskSectionRows::disappear(qsizetype index)
{
    // The caller has already taken out the task's row, so the header is the last row of this
    // section.
    if (m_sections[size_t(index)].header)
        m_model.removeComputedRow(firstRowOf(index));
    m_sections.erase(m_sections.cbegin() + index);
}

void TaskSectionRows::recount(const TaskGrouping &grouping, qsizetype index)
{
    // A folded section passes this check, as its header is still on show and its count must
    // follow.
    const Section &shown = m_sections[size_t(index)];
    if (!shown.header)
        return;
    const TaskListSection section = TaskListSectionBuilder::sectionOf(grouping.heading(shown.groupID), m_theme);
    if (const std::optional<ListRow> header = headerOf(section, shown.tasks, shown.collapsed))
        m_model.setComputedRow(firstRowOf(index), *header);
}

// Without from the task is new to the rows; without to it leaves them. The steps run in a fixed
// order: make a missing target section, move the task's row, drop an emptied source section, then
// renew the counts.
void TaskSectionRows::refile(const TaskGrouping &grouping, TaskItem *task,
                             const std::optional<TaskGrouping::Place> &from,
                             const std::optional<TaskGrouping::Place> &to)
{
    Q_ASSERT(m_following);
    // Comes before the lookups below because a section put in ahead of the source shifts the
    // source's index and rows.
    if (to && indexOf(to->groupID) < 0)
        appear(grouping, to->groupID);
    qsizetype source = from ? indexOf(from->groupID) : -1;
    qsizetype target = to ? indexOf(to->groupID) : -1;
    Q_ASSERT_X(!from || source >= 0, "TaskSectionRows::refile", "a filed task's section is shown");
    // The source row where the task is now, the target row where it is once filed.
    const int sourceRow = source >= 0 ? rowIn(source, from->position) : -1;
    if (source >= 0)
        --m_sections[size_t(source)].tasks;
    if (target >= 0)
        ++m_sections[size_t(target)].tasks;
    // Worked out after both counts changed. With 3 tasks under a header at row 0 and the next
    // header at row 4, moving position 1 to the top of the second section goes from row 2 to row
    // 4: the first section now takes 3 rows, and the second header takes row 3.
    const int targetRow = target >= 0 ? rowIn(target, to->position) : -1;
    const ListRow next = ListRow::of(task, target >= 0 ? m_sections[size_t(target)].sectionID : QString());
    // A folded side has row -1, so moving into a folded section removes the row and moving out of
    // one inserts it. Between two folded sections only the counts change.
    if (sourceRow >= 0 && targetRow >= 0)
        m_model.moveComputedRow(sourceRow, targetRow, next);
    else if (sourceRow >= 0)
        m_model.removeComputedRow(sourceRow);
    else if (targetRow >= 0)
        m_model.insertComputedRow(targetRow, next);
    // A move within one section cannot end here, since the count went down and up again. Removing
    // a section ahead of the target shifts the target down by one, say from 2 to 1.
    if (source >= 0 && m_sections[size_t(source)].tasks == 0) {
        disappear(source);
        if (target > source)
            --target;
        source = -1;
    }
    if (source >= 0)
        recount(grouping, source);
    // For a move within one section the source's recount has already covered the header.
    if (target >= 0 && target != source)
        recount(grouping, target);
}
