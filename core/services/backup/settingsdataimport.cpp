#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/services/backup/settingsdataio.h"
#include "platform/store/modelcontext.h"

#include <QHash>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Bounds of the numbers that views and figures index or divide by.
constexpr qint64 highestPriority = 3;
constexpr qint64 longestDurationMinutes = 7 * 24 * 60;
constexpr qint64 mostEstimatedPomos = 100;
constexpr qint64 highestDailyTarget = 100;
constexpr qint64 minutesPerDay = 24 * 60;

// The stored records of one kind by id, the first of each id; extended by what the import creates.
template<typename Record> class ImportIndex {
public:
    bool load(ModelContext &context, QString &error)
    {
        auto fetched = context.fetch<Record>();
        if (!fetched.isOk()) {
            error = fetched.error();
            return false;
        }
        m_records = fetched.takeValue();
        return true;
    }
    void build()
    {
        for (Record *record : std::as_const(m_records)) {
            if (!m_byID.contains(record->id()))
                m_byID.insert(record->id(), record);
        }
    }
    [[nodiscard]] Record *find(const QUuid &id) const { return m_byID.value(id); }
    [[nodiscard]] const QList<Record *> &fetched() const { return m_records; }
    // The record of this id, or a new one from make() inserted under the id; counts either way.
    template<typename Make>
    Record *findOrCreate(const QUuid &id, ModelContext &context, int &inserted, int &updated, Make make)
    {
        if (Record *found = find(id)) {
            ++updated;
            return found;
        }
        Record *created = make();
        created->setId(id);
        context.insert(created);
        m_byID.insert(id, created);
        ++inserted;
        return created;
    }

private:
    QList<Record *> m_records;
    QHash<QUuid, Record *> m_byID;
};

std::optional<int> importNarrowed(const std::optional<qint64> &value, qint64 low, qint64 high)
{
    return value ? std::optional(int(std::clamp(*value, low, high))) : std::nullopt;
}

// The values in range, each once, in their first order.
QList<int> importKept(const QList<qint64> &values, qint64 low, qint64 high)
{
    QList<int> result;
    for (qint64 value : values) {
        if (value >= low && value <= high && !result.contains(int(value)))
            result.append(int(value));
    }
    return result;
}

bool wouldBeItsOwnAncestor(const TaskItem *task, const TaskItem *parent)
{
    QSet<const TaskItem *> seen;
    for (const TaskItem *at = parent; at && !seen.contains(at); at = at->parentTask()) {
        if (at == task)
            return true;
        seen.insert(at);
    }
    return false;
}

void applyTaskFields(TaskItem &task, const SettingsTaskDTO &record)
{
    task.setTitle(record.title);
    task.setNotes(record.notes);
    task.setIsCompleted(record.isCompleted);
    task.setCompletedAt(record.completedAt);
    task.setWontDo(record.wontDo.value_or(false));
    task.setEstimatedPomos(int(std::clamp<qint64>(record.estimatedPomos.value_or(0), 0, mostEstimatedPomos)));
    task.setCreatedAt(record.createdAt);
    task.setModifiedAt(record.modifiedAt);
    task.setDueDate(record.dueDate);
    task.setHasDueTime(record.hasDueTime);
    task.setDurationMinutes(importNarrowed(record.durationMinutes, 0, longestDurationMinutes));
    task.setStartDate(record.startDate);
    task.setPriority(int(std::clamp<qint64>(record.priority, 0, highestPriority)));
    task.setIsInTrash(record.isInTrash);
    task.setDeletedAt(record.deletedAt);
    task.setIsPinned(record.isPinned);
    task.setSortOrder(record.sortOrder);
    task.setRecurrenceData(record.recurrenceData);
    task.setReminderOffsets(record.reminderOffsets);
    task.setIsShared(record.isShared);
    task.setAssigneeID(record.assigneeID);
    task.setCreatorID(record.creatorID);
    task.setSharesAvailability(record.sharesAvailability.value_or(false));
    task.setHadAvailabilityShadow(record.hadAvailabilityShadow.value_or(false));
    // Kept as they stand: a token made on another computer, or changed by hand, fails its check
    // where attachments are shown and stays a missing file that is never opened.
    task.setAttachmentPaths(record.attachmentPaths);
    task.setDependencyIDs(record.dependencyIDs);
}

void applyHabitFields(Habit &habit, const SettingsHabitDTO &record)
{
    habit.setName(record.name);
    habit.setIcon(record.icon);
    habit.setColorHex(record.colorHex);
    habit.setCreatedAt(record.createdAt);
    habit.setSortOrder(record.sortOrder);
    habit.setScheduledWeekdays(importKept(record.scheduledWeekdays, 1, 7));
    habit.setCheckInDays(record.checkInDays);
    habit.setIsArchived(record.isArchived);
    habit.setDailyTarget(int(std::clamp<qint64>(record.dailyTarget, 1, highestDailyTarget)));
    habit.setWeeklyGoalDays(importNarrowed(record.weeklyGoalDays, 1, 7));
    habit.setReminderMinutes(importKept(record.reminderMinutes, 0, minutesPerDay - 1));
    habit.setIsShared(record.isShared);
}

struct StoredRecords {
    ImportIndex<ListGroup> groups;
    ImportIndex<TaskList> lists;
    ImportIndex<Tag> tags;
    ImportIndex<TaskItem> tasks;
    ImportIndex<Habit> habits;
    ImportIndex<SavedFilter> filters;
    ImportIndex<TaskTemplate> templates;

    // Every kind is read before anything changes, so a store that can't be read is left as it was.
    bool load(ModelContext &context, QString &error)
    {
        const bool loaded = groups.load(context, error) && lists.load(context, error) && tags.load(context, error)
            && tasks.load(context, error) && habits.load(context, error) && filters.load(context, error)
            && templates.load(context, error);
        if (loaded) {
            groups.build();
            lists.build();
            tags.build();
            tasks.build();
            habits.build();
            filters.build();
            templates.build();
        }
        return loaded;
    }
};

void mergeFolders(const SettingsBackupDocument &document, StoredRecords &stored, ModelContext &context,
                  SettingsDataIO::ImportResult &result)
{
    for (const SettingsGroupDTO &record : document.groups) {
        ListGroup *group = stored.groups.findOrCreate(record.id, context, result.inserted, result.updated,
                                                      [&] { return new ListGroup(record.name, record.sortOrder); });
        group->setName(record.name);
        group->setSortOrder(record.sortOrder);
        group->setIsExpanded(record.isExpanded);
    }
}

QHash<QUuid, TaskList *> mergeLists(const SettingsBackupDocument &document, StoredRecords &stored,
                                    ModelContext &context, SettingsDataIO::ImportResult &result)
{
    const auto inboxAt = std::find_if(stored.lists.fetched().begin(), stored.lists.fetched().end(),
                                      [](const TaskList *list) { return list->isInbox(); });
    TaskList *localInbox = inboxAt == stored.lists.fetched().end() ? nullptr : *inboxAt;
    QHash<QUuid, TaskList *> documentLists;
    for (const SettingsListDTO &record : document.lists) {
        if (record.isInbox && localInbox) {
            localInbox->setColorHex(record.colorHex);
            localInbox->setIcon(record.icon);
            documentLists.insert(record.id, localInbox);
            ++result.updated;
            continue;
        }
        TaskList *list = stored.lists.findOrCreate(record.id, context, result.inserted, result.updated, [&] {
            return new TaskList(record.name, record.colorHex, record.icon, record.sortOrder, record.isInbox);
        });
        list->setName(record.name);
        list->setColorHex(record.colorHex);
        list->setIcon(record.icon);
        list->setSortOrder(record.sortOrder);
        list->setIsShared(record.isShared);
        if (record.groupID)
            list->setGroup(stored.groups.find(*record.groupID));
        documentLists.insert(record.id, list);
    }
    return documentLists;
}

void mergeTags(const SettingsBackupDocument &document, StoredRecords &stored, ModelContext &context,
               SettingsDataIO::ImportResult &result)
{
    for (const SettingsTagDTO &record : document.tags) {
        Tag *tag = stored.tags.findOrCreate(record.id, context, result.inserted, result.updated,
                                            [&] { return new Tag(record.name, record.colorHex); });
        tag->setName(record.name);
        tag->setColorHex(record.colorHex);
    }
}

void mergeTasks(const SettingsBackupDocument &document, StoredRecords &stored,
                const QHash<QUuid, TaskList *> &documentLists, ModelContext &context,
                SettingsDataIO::ImportResult &result)
{
    QHash<QUuid, TaskItem *> imported;
    for (const SettingsTaskDTO &record : document.tasks) {
        TaskItem *task = stored.tasks.findOrCreate(record.id, context, result.inserted, result.updated,
                                                   [&] { return new TaskItem(record.title); });
        applyTaskFields(*task, record);
        if (record.listID) {
            TaskList *list = documentLists.value(*record.listID);
            task->setList(list ? list : stored.lists.find(*record.listID));
        }
        QList<Tag *> tags;
        for (const QUuid &tagID : record.tagIDs) {
            if (Tag *tag = stored.tags.find(tagID); tag && !tags.contains(tag))
                tags.append(tag);
        }
        task->setTags(tags);
        imported.insert(record.id, task);
        if (!result.tasks.contains(task))
            result.tasks.append(task);
    }
    // Parents after every task exists, so a subtask may come before its parent.
    for (const SettingsTaskDTO &record : document.tasks) {
        if (!record.parentID)
            continue;
        TaskItem *task = imported.value(record.id);
        TaskItem *parent = imported.value(*record.parentID, stored.tasks.find(*record.parentID));
        if (!wouldBeItsOwnAncestor(task, parent))
            task->setParentTask(parent);
    }
}

void mergeHabits(const SettingsBackupDocument &document, StoredRecords &stored, ModelContext &context,
                 SettingsDataIO::ImportResult &result)
{
    for (const SettingsHabitDTO &record : document.habits) {
        Habit *habit = stored.habits.findOrCreate(record.id, context, result.inserted, result.updated, [&] {
            return new Habit(record.name, record.icon, record.colorHex, record.sortOrder);
        });
        applyHabitFields(*habit, record);
    }
}

void mergeFiltersAndTemplates(const SettingsBackupDocument &document, StoredRecords &stored, ModelContext &context,
                              SettingsDataIO::ImportResult &result)
{
    for (const SettingsFilterDTO &record : document.filters) {
        SavedFilter *filter = stored.filters.findOrCreate(record.id, context, result.inserted, result.updated, [&] {
            return new SavedFilter(record.name, record.icon, record.colorHex);
        });
        filter->setName(record.name);
        filter->setIcon(record.icon);
        filter->setColorHex(record.colorHex);
        filter->setSortOrder(record.sortOrder);
        filter->setCriteriaData(record.criteriaData);
    }
    for (const SettingsTemplateDTO &record : document.templates) {
        TaskTemplate *item = stored.templates.findOrCreate(record.id, context, result.inserted, result.updated,
                                                           [&] { return new TaskTemplate(record.name, record.icon); });
        item->setName(record.name);
        item->setIcon(record.icon);
        item->setSortOrder(record.sortOrder);
        item->setPayloadData(record.payloadData);
    }
}
} // namespace

SettingsDataIO::ImportResult SettingsDataIO::importJSON(const QByteArray &data, ModelContext &context)
{
    ImportResult result;
    const auto document = data.size() <= maximumImportBytes ? SettingsBackupDocument::decode(data) : std::nullopt;
    if (!document)
        return result;
    StoredRecords stored;
    if (!stored.load(context, result.error)) {
        result.status = ImportResult::Status::StoreUnreadable;
        return result;
    }
    mergeFolders(*document, stored, context, result);
    const QHash<QUuid, TaskList *> documentLists = mergeLists(*document, stored, context, result);
    mergeTags(*document, stored, context, result);
    mergeTasks(*document, stored, documentLists, context, result);
    mergeHabits(*document, stored, context, result);
    mergeFiltersAndTemplates(*document, stored, context, result);
    const StoreStatus saved = context.save();
    result.status = saved.isOk() ? ImportResult::Status::Merged : ImportResult::Status::SaveFailed;
    if (!saved.isOk())
        result.error = saved.error();
    return result;
}
