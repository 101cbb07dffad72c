/*
 * Checks the export of a generated planner to Taskwarrior's import format in two ways against the
 * same handwritten lines. The first test compares the text directly; the second passes it through
 * an installed Taskwarrior and compares what comes back, and is skipped where the program is
 * missing. Both start from smallPlanner(), whose tasks stand in the same order as the expected
 * lines, so a change to one needs the same change in the other.
 */
#include "bench/peers/taskwarriorexport.h"

#include "bench/peers/taskwarriorhome.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A task with every field the export writes, its subtask with an all-day due, completed, and a
// bare task; the tests run in Berlin, an hour ahead of UTC in March.
GeneratedPlanner smallPlanner()
{
    GeneratedPlanner planner;
    // This moment becomes the entry time of each task and the end time of the completed one. The
    // second annotation is stamped a second later, 100001Z after 100000Z.
    planner.now = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    planner.folders = { u"Work"_s };
    planner.lists = { GeneratedList { u"Inbox"_s }, GeneratedList { u"Errands"_s, 0 } };
    planner.tags = { u"home"_s, u"urgent"_s };

    // List 1 is Errands, which sits in folder 0, so the project reads Work.Errands. The due time
    // is local: 14:30 in Berlin is written as 13:30Z.
    GeneratedTask full;
    full.title = u"Plan the \"big\" week"_s;
    full.notes = u"Bring the list"_s;
    full.due = QDateTime(QDate(2026, 3, 2), QTime(14, 30));
    full.hasDueTime = true;
    full.priority = 3;
    full.list = 1;
    full.tags = { 0, 1 };
    full.comment = u"Ask about the venue"_s;

    // Without hasDueTime the 15:00 is dropped and the day's local midnight is exported: 3 March
    // 00:00 in Berlin is 2 March 23:00Z. The parent's title becomes the last part of the project.
    GeneratedTask subtask;
    subtask.title = u"Buy milk für später"_s;
    subtask.due = QDateTime(QDate(2026, 3, 3), QTime(15, 0));
    subtask.priority = 1;
    subtask.list = 1;
    subtask.parent = 0;
    subtask.completed = true;

    GeneratedTask bare;
    bare.title = u"Call back"_s;

    // The subtask's parent is a position in this list, so the full task must stay at index 0.
    planner.tasks = { full, subtask, bare };
    return planner;
}

// What the planner's tasks become, written out by hand.
const QString expectedTasks[] = {
    uR"({"annotations":[{"description":"Bring the list","entry":"20260301T100000Z"},)"
    uR"({"description":"Ask about the venue","entry":"20260301T100001Z"}],"description":"Plan the \"big\" week",)"
    uR"("due":"20260302T133000Z","entry":"20260301T100000Z","priority":"H","project":"Work.Errands",)"
    uR"("status":"pending","tags":["home","urgent"]})"_s,
    uR"({"description":"Buy milk für später","due":"20260302T230000Z","end":"20260301T100000Z",)"
    uR"("entry":"20260301T100000Z","priority":"L","project":"Work.Errands.Plan the \"big\" week",)"
    uR"("status":"completed"})"_s,
    uR"({"description":"Call back","entry":"20260301T100000Z","project":"Inbox","status":"pending"})"_s,
};

// QJsonObject keeps its keys sorted, so equal objects give equal text whatever order their fields
// were set in.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

TEST(TaskwarriorExportTest, WritesEachTaskAsOneLineOfTaskwarriorsImportFormat)
{
    const GeneratedPlanner planner = smallPlanner();

    const QList<QByteArray> lines = TaskwarriorExport::importLines(planner).split('\n');

    // Every line ends with a newline, so splitting three tasks gives four parts, the last one
    // empty.
    ASSERT_EQ(lines.size(), qsizetype(std::size(expectedTasks)) + 1);
    EXPECT_EQ(lines.last(), QByteArray());
    for (int i = 0; i < int(std::size(expectedTasks)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(compact(TaskwarriorExport::task(planner, i)), expectedTasks[i]);
        EXPECT_EQ(QString::fromUtf8(lines[i]), expectedTasks[i]);
    }
}

TEST(TaskwarriorExportTest, TaskwarriorImportsEveryFieldAndExportsItUnchanged)
{
    TaskwarriorHome home;
    if (TaskwarriorHome::program().isEmpty())
        GTEST_SKIP() << "Taskwarrior is not installed";
    ASSERT_TRUE(home.isValid());
    QFile tasks(home.filePath(u"tasks.json"_s));
    ASSERT_TRUE(tasks.open(QIODevice::WriteOnly));
    ASSERT_GT(tasks.write(TaskwarriorExport::importLines(smallPlanner())), 0);
    // Closing flushes the buffered bytes, without which the import could read an incomplete file.
    tasks.close();

    const CommandRun imported = home.run(u"data"_s, { u"import"_s, tasks.fileName() });
    ASSERT_TRUE(imported.succeeded()) << imported.errors.constData();
    const CommandRun exported = home.run(u"data"_s, { u"export"_s });
    ASSERT_TRUE(exported.succeeded()) << exported.errors.constData();

    // Taskwarrior adds its own number, identity, score and time of the last change.
    QStringList backAgain;
    const QJsonArray exportedTasks = QJsonDocument::fromJson(exported.output).array();
    for (const auto &task : exportedTasks) {
        QJsonObject object = task.toObject();
        for (const QString &added : { u"id"_s, u"uuid"_s, u"urgency"_s, u"modified"_s })
            object.remove(added);
        backAgain.append(compact(object));
    }
    // Both sides are sorted because the order in which Taskwarrior exports its tasks is not part
    // of the check.
    backAgain.sort();
    QStringList expected(std::begin(expectedTasks), std::end(expectedTasks));
    expected.sort();
    EXPECT_EQ(backAgain, expected);
}

} // namespace
