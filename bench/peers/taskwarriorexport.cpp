/*
 * Turns a generated planner into the JSON lines that Taskwarrior imports. importLines asks task
 * for one object per index; task fills in the fixed keys and adds the optional ones just when the
 * planner's task has a value for them. Tasks name their parent, list and tags by index into the
 * planner's arrays, and a negative parent or folder means there is none.
 */
#include "bench/peers/taskwarriorexport.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

// Climbs to the topmost task, then adds the titles on the way back: a subtask of "Trip" in "List
// 11" of "Folder 3" gets "Folder 3.List 11.Trip". The chain of parents must end in a negative
// index.
QString project(const GeneratedPlanner &planner, int index)
{
    const GeneratedTask &task = planner.tasks[index];
    if (task.parent >= 0)
        return project(planner, task.parent) + u'.' + planner.tasks[task.parent].title;
    const GeneratedList &list = planner.lists[task.list];
    return list.folder < 0 ? list.name : planner.folders[list.folder] + u'.' + list.name;
}

QString priorityCode(int priority)
{
    switch (priority) {
    case 1:
        return u"L"_s;
    case 2:
        return u"M"_s;
    case 3:
        return u"H"_s;
    // An empty code makes task leave the priority key out.
    default:
        return {};
    }
}

QJsonObject annotation(const QDateTime &entry, const QString &text)
{
    return { { u"entry"_s, TaskwarriorExport::timestamp(entry) }, { u"description"_s, text } };
}

} // namespace

QString TaskwarriorExport::timestamp(const QDateTime &moment)
{
    // The Z is a literal in the format, so the moment has to be in UTC before it is written.
    return moment.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
}

QJsonObject TaskwarriorExport::task(const GeneratedPlanner &planner, int index)
{
    const GeneratedTask &task = planner.tasks[index];
    QJsonObject object {
        { u"description"_s, task.title },
        { u"entry"_s, timestamp(planner.now) },
        { u"project"_s, project(planner, index) },
        { u"status"_s, task.completed ? u"completed"_s : u"pending"_s },
    };
    if (task.completed)
        object[u"end"_s] = timestamp(planner.now);
    // A due date alone becomes local midnight, then UTC: 15 December at UTC+2 is written as
    // 20261214T220000Z.
    if (task.due)
        object[u"due"_s] = timestamp(task.hasDueTime ? *task.due : task.due->date().startOfDay());
    if (const QString priority = priorityCode(task.priority); !priority.isEmpty())
        object[u"priority"_s] = priority;
    if (!task.tags.isEmpty()) {
        QJsonArray tags;
        for (const int tag : task.tags)
            tags.append(planner.tags[tag]);
        object[u"tags"_s] = tags;
    }
    // Taskwarrior keys an annotation by the second it was entered, so two need two seconds.
    QJsonArray annotations;
    if (!task.notes.isEmpty())
        annotations.append(annotation(planner.now, task.notes));
    // The size is 1 when notes were added and 0 otherwise, so the comment is entered one second
    // after the notes, or at `now` when it stands alone.
    if (!task.comment.isEmpty())
        annotations.append(annotation(planner.now.addSecs(annotations.size()), task.comment));
    if (!annotations.isEmpty())
        object[u"annotations"_s] = annotations;
    return object;
}

QByteArray TaskwarriorExport::importLines(const GeneratedPlanner &planner)
{
    QByteArray lines;
    // Compact JSON has no line breaks of its own, and those inside texts are escaped, so one
    // object stays one line.
    for (int i = 0; i < planner.tasks.size(); ++i)
        lines += QJsonDocument(task(planner, i)).toJson(QJsonDocument::Compact) + '\n';
    return lines;
}
