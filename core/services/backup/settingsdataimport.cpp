#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/services/backup/settingsdataio.h"
#include "core/services/records/recordcopy.h"
#include "core/services/records/recordfields.h"
#include "platform/store/modelcontext.h"
#include "platform/textbounds.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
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
    // A stored record an entry names, counted once the merge is done.
    void matched(Record *record) { m_matched.insert(record); }
    // The matched records the merge changed, and those it left as they were.
    void count(SettingsDataIO::ImportResult &result) const
    {
        for (const Record *record : m_matched)
            ++(record->hasChanges() ? result.updated : result.unchanged);
    }
    // The stored record of the entry's id, or a new one from make() inserted under the id when the
    // entry has every member its kind needs; counts a new one. An entry that lacks one, as one
    // that only names an id, makes nothing.
    template<typename Entry, typename Make>
    Record *findOrCreate(const Entry &entry, ModelContext &context, SettingsDataIO::ImportResult &result, Make make)
    {
        if (Record *found = find(entry.id)) {
            matched(found);
            return found;
        }
        if (!RecordFields::isComplete(entry)) {
            ++result.leftOut;
            return nullptr;
        }
        Record *created = make();
        created->setId(entry.id);
        context.insert(created);
        m_byID.insert(entry.id, created);
        ++result.inserted;
        return created;
    }

private:
    QList<Record *> m_records;
    QHash<QUuid, Record *> m_byID;
    QSet<Record *> m_matched;
};

// The parent links of every task once the document's links are in, checked for loops in one walk
// over all of them: each task is visited once, so a chain of any depth costs its length.
class ParentLinks {
public:
    explicit ParentLinks(const QList<TaskItem *> &tasks)
    {
        m_index.reserve(tasks.size());
        m_tasks.reserve(tasks.size());
        for (TaskItem *task : tasks)
            indexOf(task);
        for (qsizetype at = 0; at < m_tasks.size(); ++at)
            m_parent[at] = indexOf(m_tasks.at(at)->parentTask());
    }

    // The document asks for this link; a later one for the same task takes its place.
    void propose(TaskItem *task, TaskItem *parent)
    {
        const qsizetype at = indexOf(task);
        m_parent[at] = indexOf(parent);
        m_proposedAt[at] = ++m_proposals;
    }

    // Cuts each loop at the document's link that closes it, the latest in the document's order
    // (so the task stays at the top level), and gives every task whose parent changes.
    [[nodiscard]] QList<std::pair<TaskItem *, TaskItem *>> settle()
    {
        enum : char { Unseen, OnPath, Done };
        QList<char> state(m_tasks.size(), Unseen);
        QList<qsizetype> path;
        for (qsizetype start = 0; start < m_tasks.size(); ++start) {
            path.clear();
            qsizetype at = start;
            while (at >= 0 && state.at(at) == Unseen) {
                state[at] = OnPath;
                path.append(at);
                at = m_parent.at(at);
            }
            if (at >= 0 && state.at(at) == OnPath)
                m_parent[closingLink(path, at)] = -1;
            for (const qsizetype each : std::as_const(path))
                state[each] = Done;
        }
        QList<std::pair<TaskItem *, TaskItem *>> changed;
        for (qsizetype each = 0; each < m_tasks.size(); ++each) {
            TaskItem *parent = m_parent.at(each) >= 0 ? m_tasks.at(m_parent.at(each)) : nullptr;
            if (m_tasks.at(each)->parentTask() != parent)
                changed.append(std::pair(m_tasks.at(each), parent));
        }
        return changed;
    }

private:
    qsizetype indexOf(TaskItem *task)
    {
        if (!task)
            return -1;
        if (const auto found = m_index.constFind(task); found != m_index.cend())
            return *found;
        const qsizetype at = m_tasks.size();
        m_index.insert(task, at);
        m_tasks.append(task);
        m_parent.append(-1);
        m_proposedAt.append(0);
        return at;
    }

    // The task of the loop (from `loopStart` to the end of the path) whose link the document
    // asked for last; a loop the store already held is cut at its start.
    [[nodiscard]] qsizetype closingLink(const QList<qsizetype> &path, qsizetype loopStart) const
    {
        qsizetype closing = loopStart;
        for (qsizetype i = path.indexOf(loopStart); i < path.size(); ++i) {
            if (m_proposedAt.at(path.at(i)) > m_proposedAt.at(closing))
                closing = path.at(i);
        }
        return closing;
    }

    QList<TaskItem *> m_tasks;
    QHash<TaskItem *, qsizetype> m_index;
    QList<qsizetype> m_parent;
    QList<qint64> m_proposedAt;
    qint64 m_proposals = 0;
};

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
    void count(SettingsDataIO::ImportResult &result) const
    {
        groups.count(result);
        lists.count(result);
        tags.count(result);
        tasks.count(result);
        habits.count(result);
        filters.count(result);
        templates.count(result);
    }
};

void mergeFolders(const SettingsBackupDocument &document, StoredRecords &stored, ModelContext &context,
                  SettingsDataIO::ImportResult &result, TextBounds::Cutter &cut)
{
    for (const RecordDTO::Group &record : document.groups) {
        ListGroup *group = stored.groups.findOrCreate(record, context, result,
                                                      [&] { return new ListGroup(record.name, record.sortOrder); });
        if (group)
            RecordCopy::apply(record, *group, cut);
    }
}

QHash<QUuid, TaskList *> mergeLists(const SettingsBackupDocument &document, StoredRecords &stored,
                                    ModelContext &context, SettingsDataIO::ImportResult &result,
                                    TextBounds::Cutter &cut)
{
    const auto inboxAt = std::find_if(stored.lists.fetched().begin(), stored.lists.fetched().end(),
                                      [](const TaskList *list) { return list->isInbox(); });
    TaskList *localInbox = inboxAt == stored.lists.fetched().end() ? nullptr : *inboxAt;
    QHash<QUuid, TaskList *> documentLists;
    for (const RecordDTO::List &record : document.lists) {
        if (record.isInbox && localInbox) {
            if (!record.missingKeys.contains(u"colorHex"))
                localInbox->setColorHex(cut.name(record.colorHex));
            if (!record.missingKeys.contains(u"icon"))
                localInbox->setIcon(cut.name(record.icon));
            documentLists.insert(record.id, localInbox);
            stored.lists.matched(localInbox);
            continue;
        }
        TaskList *list = stored.lists.findOrCreate(record, context, result, [&] {
            return new TaskList(record.name, record.colorHex, record.icon, record.sortOrder, record.isInbox);
        });
        if (!list)
            continue;
        // The store keeps the one inbox it has: the document's mark counts on a list it creates.
        const bool isInbox = list->isInbox();
        RecordCopy::apply(record, *list, cut);
        list->setIsInbox(isInbox);
        if (RecordFields::carries(record, u"groupID"))
            list->setGroup(record.groupID ? stored.groups.find(*record.groupID) : nullptr);
        documentLists.insert(record.id, list);
    }
    return documentLists;
}

void mergeTags(const SettingsBackupDocument &document, StoredRecords &stored, ModelContext &context,
               SettingsDataIO::ImportResult &result, TextBounds::Cutter &cut)
{
    for (const RecordDTO::Tag &record : document.tags) {
        Tag *tag =
            stored.tags.findOrCreate(record, context, result, [&] { return new Tag(record.name, record.colorHex); });
        if (tag)
            RecordCopy::apply(record, *tag, cut);
    }
}

// Whether the stored task reads as the document's copy but for when it was last edited, and for the
// names of its list and tags, which follow the links the copy carries.
bool sameBesidesModifiedAt(QJsonObject stored, QJsonObject copy)
{
    for (const QString &member : { u"modifiedAt"_s, u"listName"_s, u"tagNames"_s }) {
        stored.remove(member);
        copy.remove(member);
    }
    return stored == copy;
}

// When the task was completed or put in the trash follows whether it is, as one edit: a copy that
// leaves that as stored leaves its date as stored too, so that the restore edits no date alone.
RecordDTO::Task withDatesAsStored(RecordDTO::Task copy, const TaskItem &task)
{
    if (copy.isCompleted == task.isCompleted())
        copy.completedAt = task.completedAt();
    if (copy.isInTrash == task.isInTrash())
        copy.deletedAt = task.deletedAt();
    return copy;
}

void mergeTask(const RecordDTO::Task &record, TaskItem &task, StoredRecords &stored,
               const QHash<QUuid, TaskList *> &documentLists, TextBounds::Cutter &cut)
{
    RecordCopy::apply(record, task, cut);
    if (RecordFields::carries(record, u"listID")) {
        TaskList *list = record.listID ? documentLists.value(*record.listID) : nullptr;
        task.setList(list || !record.listID ? list : stored.lists.find(*record.listID));
    }
    if (RecordFields::carries(record, u"tagIDs")) {
        QList<Tag *> tags;
        for (const QUuid &tagID : record.tagIDs) {
            if (Tag *tag = stored.tags.find(tagID); tag && !tags.contains(tag))
                tags.append(tag);
        }
        task.setTags(tags);
    }
}

void mergeTasks(const SettingsBackupDocument &document, StoredRecords &stored,
                const QHash<QUuid, TaskList *> &documentLists, ModelContext &context,
                SettingsDataIO::ImportResult &result, TextBounds::Cutter &cut)
{
    QHash<QUuid, TaskItem *> imported;
    imported.reserve(document.tasks.size());
    result.tasks.reserve(document.tasks.size());
    for (const RecordDTO::Task &backedUp : document.tasks) {
        TaskItem *task =
            stored.tasks.findOrCreate(backedUp, context, result, [&] { return new TaskItem(backedUp.title); });
        if (!task)
            continue;
        const RecordDTO::Task record = withDatesAsStored(backedUp, *task);
        // When the task was last edited follows the edits the restore makes: a copy that differs
        // only there is no edit of it.
        if (!sameBesidesModifiedAt(RecordCopy::from(*task).toJson(), record.toJson()))
            mergeTask(record, *task, stored, documentLists, cut);
        // A task the document names twice is counted once.
        if (!imported.contains(record.id))
            result.tasks.append(task);
        imported.insert(record.id, task);
    }
    // Parents after every task exists, so a subtask may come before its parent.
    ParentLinks links(stored.tasks.fetched());
    for (const RecordDTO::Task &record : document.tasks) {
        TaskItem *task = imported.value(record.id);
        if (task && RecordFields::carries(record, u"parentID"))
            links.propose(task,
                          record.parentID ? imported.value(*record.parentID, stored.tasks.find(*record.parentID))
                                          : nullptr);
    }
    for (const auto &[task, parent] : links.settle())
        task->setParentTask(parent);
}

void mergeHabits(const SettingsBackupDocument &document, StoredRecords &stored, ModelContext &context,
                 SettingsDataIO::ImportResult &result, TextBounds::Cutter &cut)
{
    for (const RecordDTO::Habit &record : document.habits) {
        Habit *habit = stored.habits.findOrCreate(record, context, result, [&] {
            return new Habit(record.name, record.icon, record.colorHex, record.sortOrder);
        });
        if (habit)
            RecordCopy::apply(record, *habit, cut);
    }
}

void mergeFiltersAndTemplates(const SettingsBackupDocument &document, StoredRecords &stored, ModelContext &context,
                              SettingsDataIO::ImportResult &result, TextBounds::Cutter &cut)
{
    for (const RecordDTO::Filter &record : document.filters) {
        SavedFilter *filter = stored.filters.findOrCreate(
            record, context, result, [&] { return new SavedFilter(record.name, record.icon, record.colorHex); });
        if (filter)
            RecordCopy::apply(record, *filter, cut);
    }
    for (const RecordDTO::Template &record : document.templates) {
        TaskTemplate *item = stored.templates.findOrCreate(record, context, result,
                                                           [&] { return new TaskTemplate(record.name, record.icon); });
        if (item)
            RecordCopy::apply(record, *item, cut);
    }
}

} // namespace

std::optional<SettingsBackupDocument> SettingsDataIO::readImport(const QByteArray &data)
{
    return data.size() <= maximumImportBytes ? SettingsBackupDocument::decode(data) : std::nullopt;
}

SettingsDataIO::ImportResult SettingsDataIO::importJSON(const QByteArray &data, ModelContext &context)
{
    std::optional<SettingsBackupDocument> document = readImport(data);
    return document ? importDocument(std::move(*document), context) : ImportResult();
}

SettingsDataIO::ImportResult SettingsDataIO::importDocument(SettingsBackupDocument document, ModelContext &context)
{
    ImportResult result;
    StoredRecords stored;
    if (!stored.load(context, result.error)) {
        result.status = ImportResult::Status::StoreUnreadable;
        return result;
    }
    // Names and notes cut to their bounds, so one oversized field can't take the window's memory.
    TextBounds::Cutter cut;
    mergeFolders(document, stored, context, result, cut);
    const QHash<QUuid, TaskList *> documentLists = mergeLists(document, stored, context, result, cut);
    mergeTags(document, stored, context, result, cut);
    mergeTasks(document, stored, documentLists, context, result, cut);
    mergeHabits(document, stored, context, result, cut);
    mergeFiltersAndTemplates(document, stored, context, result, cut);
    result.textsCut = cut.cutCount();
    stored.count(result);
    const StoreStatus saved = context.save();
    result.status = saved.isOk() ? ImportResult::Status::Merged : ImportResult::Status::SaveFailed;
    if (!saved.isOk())
        result.error = saved.error();
    return result;
}
