/*
 * Runs the export, import, CSV and backup files of SettingsDataIO against the fixture's store,
 * with whole, partial, broken and oversized input. The import tests hand bytes to importJSON() and
 * then check the counts in its result as well as the records in the store, since either could be
 * right alone. Tests that need existing records call seed() first, and its number of records
 * returns in their expectations. Tests of the sync queue empty it before the import and call
 * settle() before they read it.
 */
#include "core/services/backup/settingsdataio.h"

#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/recurrencerule.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "platform/textbounds.h"
#include "platform/uuidtext.h"
#include "tests/support/habitbuilder.h"
#include "tests/support/servicesfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Seeding is left to each test, because some need a store without tasks: the CSV test first
// exports the bare header, and the failure test expects a count of 0.
class SettingsDataIOTest : public ServicesFixture {
protected:
    // One record of every kind and every relation the document carries.
    void seed()
    {
        // The records add up to 11: one group, two lists, two tags, three tasks, one habit, one
        // filter and one template. Adding one here changes the counts that the round trip tests
        // expect.
        auto *folder = context().insert(new ListGroup(u"Home"_s, 2));
        folder->setIsExpanded(false);
        m_inbox = context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, 0, true));
        m_work = context().insert(new TaskList(u"Work, paid"_s, u"F26B3A"_s, u"briefcase"_s, 1));
        m_work->setGroup(folder);
        auto *errands = context().insert(new Tag(u"errands"_s, u"35C759"_s));
        auto *home = context().insert(new Tag(u"home"_s, u"AF52DE"_s));
        // The CSV test spells out this task's line: its quotes, its line break and the comma in
        // the list's name all need treatment there, and the tags are expected as "home errands",
        // in the order they are added here.
        TaskItem *report = task(u"Quarterly \"Q1\" report"_s)
                               .notes(u"Two\nlines"_s)
                               .due(day(2, 9, 30), true)
                               .priority(3)
                               .in(m_work)
                               .tagged(home)
                               .tagged(errands)
                               .repeating(RecurrenceRule {})
                               .reminders({ 0, 900 })
                               .duration(45)
                               .build();
        report->setAttachmentPaths({ u"dG9rZW4="_s });
        // The id of no record in the store. The round trip has to keep it all the same, as the
        // documents before and after are compared whole.
        report->setDependencyIDs({ QUuid::createUuid() });
        task(u"Draft outline"_s).subtaskOf(report).in(m_work).build();
        // Being in the trash, this task counts among the backup's records but has no line in the
        // CSV.
        task(u"Old idea"_s).in(m_inbox).trashed().build();
        HabitBuilder(u"Read"_s)
            .onWeekdays({ 2, 4, 6 })
            .weeklyGoal(3)
            .target(2)
            .reminders({ 480 })
            .insertInto(context());
        auto *filter = context().insert(new SavedFilter(u"Urgent"_s));
        filter->setCriteriaData(QByteArray("{\"priorities\":[3]}"));
        auto *item = context().insert(new TaskTemplate(u"Weekly review"_s));
        item->setPayloadData(QByteArray("{\"title\":\"Review\"}"));
        ASSERT_TRUE(context().save().isOk());
    }
    // Gives the store's content as a document, so that tests can compare two states with one
    // equality. ASSERT_TRUE can't be used in a function that returns a value, so a failure is
    // recorded and an empty document returned.
    [[nodiscard]] SettingsBackupDocument documentNow() const
    {
        const auto document = SettingsDataIO::backupDocument(context(), m_clock.now());
        EXPECT_TRUE(document.has_value());
        return document.value_or(SettingsBackupDocument {});
    }
    // A fetch that fails counts as no tasks.
    [[nodiscard]] qsizetype taskCount() const { return context().fetch<TaskItem>().valueOr({}).size(); }

    // Both pointers are null until seed() has run, so a test that doesn't call it can't use them.
    TaskList *m_inbox = nullptr;
    TaskList *m_work = nullptr;
};

// Bytes that don't parse, or whose top level is no object, give an empty object.
QJsonObject backupDocumentObject(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// Built as raw JSON and not through the document type, so the entries passed in may lack keys or
// hold wrong types.
QByteArray backupDocumentWithTasks(const QJsonArray &tasks, const QJsonArray &habits = {})
{
    QJsonObject document { { u"format"_s, u"zelto.backup"_s },
                           { u"version"_s, 1 },
                           { u"exportedAt"_s, u"2026-03-11T10:00:00Z"_s },
                           { u"groups"_s, QJsonArray() },
                           { u"lists"_s, QJsonArray() },
                           { u"tags"_s, QJsonArray() },
                           { u"tasks"_s, tasks },
                           { u"habits"_s, habits },
                           { u"filters"_s, QJsonArray() },
                           { u"templates"_s, QJsonArray() } };
    return QJsonDocument(document).toJson();
}

QJsonObject backupTaskRecord(const QUuid &id, const QString &title, const QJsonObject &extra = {})
{
    QJsonObject task { { u"id"_s, UuidText::format(id) },
                       { u"title"_s, title },
                       { u"notes"_s, QString() },
                       { u"isCompleted"_s, false },
                       { u"createdAt"_s, u"2026-03-11T09:00:00Z"_s },
                       { u"modifiedAt"_s, u"2026-03-11T09:00:00Z"_s },
                       { u"hasDueTime"_s, false },
                       { u"priority"_s, 0 },
                       { u"isInTrash"_s, false },
                       { u"isPinned"_s, false },
                       { u"sortOrder"_s, 0 },
                       { u"reminderOffsets"_s, QJsonArray() },
                       { u"isShared"_s, false },
                       { u"attachmentPaths"_s, QJsonArray() },
                       { u"dependencyIDs"_s, QJsonArray() },
                       { u"tagIDs"_s, QJsonArray() } };
    // Goes in last, and insert() replaces a key that is already there. So extra can add an
    // optional key such as parentID and also override a default, such as the priority of 0.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        task.insert(it.key(), it.value());
    return task;
}
} // namespace

// Export, erase, import: the store holds the same records as before, relations included, and
// a second export gives the same document.
TEST_F(SettingsDataIOTest, ABackupRoundTripGivesBackTheSameRecords)
{
    seed();
    const SettingsBackupDocument before = documentNow();
    const auto bytes = SettingsDataIO::exportJSONData(context(), m_clock.now());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(before.recordCount(), 11);

    // The empty store is saved before the import, so no record is left whose id could match. Each
    // entry must then be inserted, which is why 11 are expected as inserted and none as updated.
    context().removeAll();
    ASSERT_TRUE(context().save().isOk());
    const SettingsDataIO::ImportResult result = SettingsDataIO::importJSON(*bytes, context());

    EXPECT_EQ(result.status, SettingsDataIO::ImportResult::Status::Merged);
    EXPECT_EQ(result.inserted, 11);
    EXPECT_EQ(result.updated, 0);
    EXPECT_EQ(result.unchanged, 0);
    EXPECT_EQ(documentNow(), before);
    // The import saves its work itself and leaves nothing pending for the caller.
    EXPECT_FALSE(context().hasChanges());
}

// Dates are written in whole seconds; the stored ones keep their milliseconds, so nothing is sent,
// and every record counts as unchanged, none as updated.
TEST_F(SettingsDataIOTest, ImportingItsOwnExportMatchesEveryRecordAndChangesNothing)
{
    seed();
    // Gives each task a creation date with a fraction that the export drops. A stored time ending
    // in .417 then meets one in whole seconds, and an import that compared them exactly would
    // count the tasks as updated.
    for (TaskItem *task : context().fetch<TaskItem>().valueOr({}))
        task->setCreatedAt(task->createdAt().addMSecs(417));
    ASSERT_TRUE(context().save().isOk());
    const SettingsBackupDocument before = documentNow();
    // Comes after the seed and the dates are saved, so their own changes aren't in the queue that
    // is expected to be empty at the end.
    startFromEmptyOutbox();
    const SettingsDataIO::ImportResult result =
        SettingsDataIO::importJSON(*SettingsDataIO::exportJSONData(context(), m_clock.now()), context());
    settle();

    EXPECT_EQ(result.inserted, 0);
    EXPECT_EQ(result.updated, 0);
    EXPECT_EQ(result.unchanged, 11);
    EXPECT_EQ(documentNow(), before);
    EXPECT_TRUE(outbox().isEmpty());
}

// An entry says what it has of a record: one that names only an id, or lacks what its kind needs,
// makes nothing and clears nothing; a member it lacks stays as stored, and only a null clears one.
TEST_F(SettingsDataIOTest, AnEntryChangesOnlyWhatItHoldsAndMakesNothingFromAnIdAlone)
{
    seed();
    const auto stored = context().fetch<TaskItem>().valueOr({});
    // Only one seeded task has tags, so this finds the report whatever the order of the fetch; the
    // outline is its one subtask.
    TaskItem *report = *std::ranges::find_if(stored, [](const TaskItem *task) { return !task->tags().isEmpty(); });
    TaskItem *outline = report->subtasks().constFirst();
    const QList<Tag *> tags = report->tags();
    const qsizetype tasksBefore = taskCount();
    const QString reportID = UuidText::format(report->id());
    const QString outlineID = UuidText::format(outline->id());
    // Neither this entry nor the habit below can become a record: the task has an id and nothing
    // else, the habit only a name besides. They are the 2 entries counted as left out.
    const QJsonObject unknownTask { { u"id"_s, UuidText::format(QUuid::createUuid()) } };
    const QJsonObject unknownHabit { { u"id"_s, UuidText::format(QUuid::createUuid()) }, { u"name"_s, u"Run"_s } };
    // Beside the unknown task, one entry names the report by its id alone and must change nothing,
    // and one gives the outline a new title and must change only that.
    const QJsonArray tasks { unknownTask, QJsonObject { { u"id"_s, reportID } },
                             QJsonObject { { u"id"_s, outlineID }, { u"title"_s, u"Draft the outline"_s } } };

    const auto result = SettingsDataIO::importJSON(backupDocumentWithTasks(tasks, { unknownHabit }), context());

    EXPECT_EQ(result.status, SettingsDataIO::ImportResult::Status::Merged);
    EXPECT_EQ(result.inserted, 0);
    EXPECT_EQ(result.leftOut, 2);
    EXPECT_EQ(taskCount(), tasksBefore);
    EXPECT_EQ(context().fetch<Habit>().valueOr({}).size(), 1);
    EXPECT_EQ(report->title(), u"Quarterly \"Q1\" report"_s);
    EXPECT_EQ(report->dueDate(), day(2, 9, 30));
    EXPECT_EQ(report->list(), m_work);
    EXPECT_EQ(report->tags(), tags);
    EXPECT_EQ(report->priority(), 3);
    EXPECT_EQ(outline->title(), u"Draft the outline"_s);
    EXPECT_EQ(outline->parentTask(), report);
    EXPECT_EQ(outline->list(), m_work);

    const QJsonArray nulls { QJsonObject {
        { u"id"_s, reportID }, { u"dueDate"_s, QJsonValue::Null }, { u"listID"_s, QJsonValue::Null } } };
    // Two members are cleared, yet the count is 1, because it counts records and not fields.
    ASSERT_EQ(SettingsDataIO::importJSON(backupDocumentWithTasks(nulls), context()).updated, 1);
    EXPECT_EQ(report->dueDate(), std::nullopt);
    EXPECT_EQ(report->list(), nullptr);
    EXPECT_EQ(report->priority(), 3);
}

// A backup that lacked a kind would look complete until someone restored it, so a single failed
// fetch has to give no bytes at all. The failure applies to one fetch only: the second export of
// the same store succeeds, which shows that nothing else was the cause.
TEST_F(SettingsDataIOTest, AKindThatCantBeReadFailsTheExportInsteadOfLeavingItOut)
{
    seed();
    context().failNextFetch(u"disk I/O error"_s);
    EXPECT_FALSE(SettingsDataIO::exportJSONData(context(), m_clock.now()).has_value());
    EXPECT_TRUE(SettingsDataIO::exportJSONData(context(), m_clock.now()).has_value());
}

// The imported tasks' sync changes go through the change recorder like any edit.
TEST_F(SettingsDataIOTest, ImportedRecordsAreQueuedForSync)
{
    startFromEmptyOutbox();
    const QUuid id = QUuid::createUuid();
    const auto result =
        SettingsDataIO::importJSON(backupDocumentWithTasks({ backupTaskRecord(id, u"From a file"_s) }), context());
    ASSERT_EQ(result.inserted, 1);
    settle();

    const QList<SyncChangeRecorder::Change> queued = outbox();
    // Searches the whole queue for the task's change instead of expecting exactly one entry, so
    // other changes queued along with it don't matter.
    EXPECT_TRUE(std::ranges::any_of(queued, [&id](const SyncChangeRecorder::Change &change) {
        return change.kind == u"task"_s && change.entityID == id && change.operation == u"upsert"_s;
    }));
}

// A document's Inbox becomes the store's own: only its colour and icon are taken, and its tasks
// land in the local Inbox.
TEST_F(SettingsDataIOTest, TheDocumentsInboxMergesIntoTheLocalOne)
{
    seed();
    // The document's Inbox shares neither id nor name with the local one, so only its isInbox flag
    // can match the two.
    const QUuid otherInbox = QUuid::createUuid();
    // The task names its list by the document's id, which the local Inbox doesn't have. The import
    // has to translate it, or the task would end up without its list.
    QJsonObject document = backupDocumentObject(backupDocumentWithTasks(
        { backupTaskRecord(QUuid::createUuid(), u"Call Ann"_s, { { u"listID"_s, UuidText::format(otherInbox) } }) }));
    document.insert(u"lists"_s,
                    QJsonArray { QJsonObject { { u"id"_s, UuidText::format(otherInbox) },
                                               { u"name"_s, u"Eingang"_s },
                                               { u"colorHex"_s, u"E54B7A"_s },
                                               { u"icon"_s, u"tray.full"_s },
                                               { u"sortOrder"_s, 5 },
                                               { u"isInbox"_s, true },
                                               { u"isShared"_s, false } } });
    const QUuid inboxID = m_inbox->id();

    const auto result = SettingsDataIO::importJSON(QJsonDocument(document).toJson(), context());

    // The one update is the local Inbox with its new colour and icon, and the one insertion is the
    // task; the document's list isn't inserted as a second Inbox.
    EXPECT_EQ(result.updated, 1);
    EXPECT_EQ(result.inserted, 1);
    EXPECT_EQ(result.unchanged, 0);
    EXPECT_EQ(m_inbox->id(), inboxID);
    EXPECT_EQ(m_inbox->name(), u"Inbox"_s);
    EXPECT_EQ(m_inbox->colorHex(), u"E54B7A"_s);
    EXPECT_EQ(m_inbox->icon(), u"tray.full"_s);
    ASSERT_FALSE(result.tasks.isEmpty());
    EXPECT_EQ(result.tasks.first()->list(), m_inbox);
}

// Hostile files: parents in a loop, numbers out of range and wrong types. A loop is cut where it
// would close, numbers views index by are brought into range, and a broken file changes nothing.
TEST_F(SettingsDataIOTest, HostileDocumentsAreTamedOrRefusedWithoutLosingAnything)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const QUuid self = QUuid::createUuid();
    // A names B as its parent and B names A, while the third task names itself. A comes first, so
    // its link is kept and B's link back, which would close the loop, is dropped. The third is a
    // loop of one and loses its link too.
    const QJsonArray tasks {
        backupTaskRecord(a, u"A"_s, { { u"parentID"_s, UuidText::format(b) }, { u"priority"_s, 9 } }),
        backupTaskRecord(b, u"B"_s, { { u"parentID"_s, UuidText::format(a) }, { u"durationMinutes"_s, -30 } }),
        backupTaskRecord(
            self, u"Self"_s,
            { { u"parentID"_s, UuidText::format(self) }, { u"priority"_s, -2 }, { u"estimatedPomos"_s, 1e9 } }),
    };
    // Entries of a list that are out of range are dropped, not moved. Of the weekdays 0, 3, 3, 8
    // and 7 only 3 and 7 remain, with the repeated 3 kept once. Of the minutes -5, 600 and 1440
    // only 600 remains, since the last minute of a day is 1439.
    const QJsonArray habits { QJsonObject { { u"id"_s, UuidText::format(QUuid::createUuid()) },
                                            { u"name"_s, u"Stretch"_s },
                                            { u"icon"_s, u"figure.walk"_s },
                                            { u"colorHex"_s, u"35C759"_s },
                                            { u"createdAt"_s, u"2026-03-01T08:00:00Z"_s },
                                            { u"sortOrder"_s, 0 },
                                            { u"scheduledWeekdays"_s, QJsonArray { 0, 3, 3, 8, 7 } },
                                            { u"checkInDays"_s, QJsonArray() },
                                            { u"isArchived"_s, false },
                                            { u"dailyTarget"_s, 0 },
                                            { u"weeklyGoalDays"_s, 12 },
                                            { u"reminderMinutes"_s, QJsonArray { -5, 600, 1440 } },
                                            { u"isShared"_s, false } } };

    const auto result = SettingsDataIO::importJSON(backupDocumentWithTasks(tasks, habits), context());
    ASSERT_EQ(result.status, SettingsDataIO::ImportResult::Status::Merged);

    TaskItem *taskA = context().find<TaskItem>(a);
    TaskItem *taskB = context().find<TaskItem>(b);
    TaskItem *loner = context().find<TaskItem>(self);
    EXPECT_EQ(taskA->parentTask(), taskB);
    EXPECT_EQ(taskB->parentTask(), nullptr);
    EXPECT_EQ(loner->parentTask(), nullptr);
    // Single numbers are moved to the nearest bound instead: priority 9 becomes 3 and -2 becomes
    // 0, a duration of -30 becomes 0, and 1e9 for estimatedPomos becomes 100. The habit's daily
    // target of 0 rises to 1 and its weekly goal of 12 falls to 7.
    EXPECT_EQ(taskA->priority(), 3);
    EXPECT_EQ(loner->priority(), 0);
    EXPECT_EQ(taskB->durationMinutes(), 0);
    EXPECT_EQ(loner->estimatedPomos(), 100);
    const Habit *habit = context().fetch<Habit>().valueOr({}).first();
    EXPECT_EQ(habit->scheduledWeekdays(), (QList<int> { 3, 7 }));
    EXPECT_EQ(habit->dailyTarget(), 1);
    EXPECT_EQ(habit->weeklyGoalDays(), 7);
    EXPECT_EQ(habit->reminderMinutes(), QList<int> { 600 });

    // Counted after the import above, whose tasks stay in the store, so the refused files are
    // measured against that state.
    const qsizetype tasksBefore = taskCount();
    QJsonObject wrongType = backupTaskRecord(QUuid::createUuid(), u"Broken"_s);
    wrongType.insert(u"isPinned"_s, u"yes"_s);
    // In the first document a sound task stands before the broken one, so the unchanged count
    // shows that the sound one isn't taken in either. The last is one byte longer than the import
    // allows.
    const QByteArray refused[] = {
        backupDocumentWithTasks({ backupTaskRecord(QUuid::createUuid(), u"Fine"_s), wrongType }),
        QByteArray("{\"version\": 1}"), QByteArray(SettingsDataIO::maximumImportBytes + 1, ' ')
    };
    for (const QByteArray &bytes : refused) {
        const auto refusal = SettingsDataIO::importJSON(bytes, context());
        EXPECT_EQ(refusal.status, SettingsDataIO::ImportResult::Status::Unreadable);
        EXPECT_EQ(refusal.inserted + refusal.updated, 0);
    }
    EXPECT_EQ(taskCount(), tasksBefore);
    // Records made but not saved would show here, even if the count above were right.
    EXPECT_FALSE(context().hasChanges());
}

// Loops through the document's links and the store's own: each is cut at the document's link that
// closes it, the last in the document's order, and a deep chain keeps every link.
TEST_F(SettingsDataIOTest, ParentLoopsAreCutAtTheLinkThatClosesThemAndDeepChainsStayWhole)
{
    TaskItem *stored = task(u"Stored"_s).build();
    TaskItem *storedChild = task(u"Stored child"_s).subtaskOf(stored).build();
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const QUuid c = QUuid::createUuid();
    const auto under = [](const QUuid &parent) { return QJsonObject { { u"parentID"_s, UuidText::format(parent) } }; };
    // The first three form a loop: the links of A and B are kept, and C's link back to A closes it
    // and is dropped. The fourth puts a stored task under its own child. The document doesn't
    // mention that child, so half of this loop exists only in the store, and the import has to
    // follow stored links as well.
    QJsonArray tasks {
        backupTaskRecord(a, u"A"_s, under(b)),
        backupTaskRecord(b, u"B"_s, under(c)),
        backupTaskRecord(c, u"C"_s, under(a)),
        backupTaskRecord(stored->id(), u"Stored"_s, under(storedChild->id())),
    };
    // Builds 2000 tasks, each under the one before, so the last has 1999 ancestors. A loop check
    // that gave up at some smaller depth would show as a missing parent.
    QList<QUuid> chain { QUuid::createUuid() };
    tasks.append(backupTaskRecord(chain.first(), u"Level 0"_s));
    for (int level = 1; level < 2000; ++level) {
        chain.append(QUuid::createUuid());
        tasks.append(backupTaskRecord(chain.last(), u"Level %1"_s.arg(level), under(chain.at(level - 1))));
    }

    const auto result = SettingsDataIO::importJSON(backupDocumentWithTasks(tasks), context());
    ASSERT_EQ(result.status, SettingsDataIO::ImportResult::Status::Merged);

    EXPECT_EQ(context().find<TaskItem>(a)->parentTask(), context().find<TaskItem>(b));
    EXPECT_EQ(context().find<TaskItem>(b)->parentTask(), context().find<TaskItem>(c));
    EXPECT_EQ(context().find<TaskItem>(c)->parentTask(), nullptr) << "its link closed the loop";
    EXPECT_EQ(stored->parentTask(), nullptr) << "its link would close a loop with a stored one";
    EXPECT_EQ(storedChild->parentTask(), stored);
    // Stops at the first broken link; one cut high in the chain could otherwise bring a long run
    // of failures.
    for (int level = 1; level < chain.size(); ++level)
        ASSERT_EQ(context().find<TaskItem>(chain.at(level))->parentTask(),
                  context().find<TaskItem>(chain.at(level - 1)));
}

// Oversized names and notes come in cut to their bounds, and the result says how many were cut.
TEST_F(SettingsDataIOTest, OversizedNamesAndNotesAreCutAndCounted)
{
    const QUuid id = QUuid::createUuid();
    // A pair of surrogates straddles the name's bound: neither half is kept alone.
    const QString title = QString(TextBounds::nameLength - 1, u'a') + QString::fromUcs4(U"\U0001F600") + u"tail"_s;
    // One character over the bound, the smallest excess that has to be cut.
    const QString notes(TextBounds::noteLength + 1, u'n');
    const QJsonArray tasks { backupTaskRecord(id, title, { { u"notes"_s, notes } }),
                             backupTaskRecord(QUuid::createUuid(), u"Short"_s) };

    const auto result = SettingsDataIO::importJSON(backupDocumentWithTasks(tasks), context());

    ASSERT_EQ(result.status, SettingsDataIO::ImportResult::Status::Merged);
    // Counts texts and not records: the title and the notes belong to the same task, and the short
    // title of the other adds nothing.
    EXPECT_EQ(result.textsCut, 2);
    const TaskItem *imported = context().find<TaskItem>(id);
    // The bound counts UTF-16 units. The letters fill all but one of them, and the emoji needs
    // two, so a cut exactly at the bound would leave half of it. The title therefore ends one unit
    // short of the bound.
    EXPECT_EQ(imported->title(), QString(TextBounds::nameLength - 1, u'a'));
    EXPECT_EQ(imported->notes(), notes.left(TextBounds::noteLength));
}

// Both imports use the same document. The first fails while reading the store and takes nothing
// in, so the second still finds a new task to insert.
TEST_F(SettingsDataIOTest, AFailedSaveOrReadIsReportedNotCountedAsSuccess)
{
    const QByteArray document = backupDocumentWithTasks({ backupTaskRecord(QUuid::createUuid(), u"Pay rent"_s) });

    context().failNextFetch(u"disk I/O error"_s);
    const auto unread = SettingsDataIO::importJSON(document, context());
    EXPECT_EQ(unread.status, SettingsDataIO::ImportResult::Status::StoreUnreadable);
    EXPECT_FALSE(unread.error.isEmpty());
    EXPECT_EQ(taskCount(), 0);

    context().failNextSave(u"disk full"_s);
    const auto unsaved = SettingsDataIO::importJSON(document, context());
    EXPECT_EQ(unsaved.status, SettingsDataIO::ImportResult::Status::SaveFailed);
    // The count says what was put into the context, not what was saved: the task is still pending
    // there, as the last check shows. A caller has to look at the status before it reports any
    // number.
    EXPECT_EQ(unsaved.inserted, 1);
    EXPECT_FALSE(unsaved.error.isEmpty());
    EXPECT_TRUE(context().hasChanges());
}

TEST(SettingsCsvTest, FieldsAreQuotedWhenTheyHoldASeparatorQuoteOrLineBreakAndNeverStartAFormula)
{
    struct Case {
        QString text;
        QString field;
    };
    // A line feed becomes a space, a carriage return stays, and the field is quoted in both cases.
    // A text that starts with =, +, -, @, a tab or a carriage return gets an apostrophe in front,
    // inside the quotes if there are any. The same signs further on, as in a=b-c, are left alone.
    const Case cases[] = {
        { u"Pay rent"_s, u"Pay rent"_s },
        { QString(), QString() },
        { u"Work, paid"_s, u"\"Work, paid\""_s },
        { u"Say \"hi\""_s, u"\"Say \"\"hi\"\"\""_s },
        { u"Two\nlines"_s, u"\"Two lines\""_s },
        { u"Old\rMac"_s, u"\"Old\rMac\""_s },
        { u"Both\r\nends"_s, u"\"Both\r ends\""_s },
        { u"=HYPERLINK(\"http://x\")"_s, u"\"'=HYPERLINK(\"\"http://x\"\")\""_s },
        { u"+1 555"_s, u"'+1 555"_s },
        { u"-2+3"_s, u"'-2+3"_s },
        { u"@SUM(A1)"_s, u"'@SUM(A1)"_s },
        { u"\tindented"_s, u"'\tindented"_s },
        { u"\r=1"_s, u"\"'\r=1\""_s },
        { u"a=b-c"_s, u"a=b-c"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SettingsDataIO::csvField(c.text), c.field);
    }
}

TEST_F(SettingsDataIOTest, TheCsvListsTasksOutsideTheTrashInUtc)
{
    // Without tasks the text is the header alone, with no line break after it.
    EXPECT_EQ(SettingsDataIO::exportCSVString(context()),
              u"Title,Notes,List,Tags,Priority,Due Date,Has Time,Completed,Created"_s);
    seed();
    // Splitting at line breaks works only because csvField() turns those within a field into
    // spaces; the report's notes would otherwise add a line. The 3 lines are the header and the
    // two tasks outside the trash.
    const QStringList lines = SettingsDataIO::exportCSVString(context()).split(u'\n');

    ASSERT_EQ(lines.size(), 3);
    // Priority 3 is written as High, and the outline, which has none set, gets None below. The
    // dates are built with the backup's own dateText(), so both formats are held to the same form.
    EXPECT_EQ(lines[1],
              u"\"Quarterly \"\"Q1\"\" report\",\"Two lines\",\"Work, paid\",home errands,High,"_s
                  + SettingsBackupDocument::dateText(day(2, 9, 30)) + u",yes,no,"_s
                  + SettingsBackupDocument::dateText(m_clock.now()));
    EXPECT_TRUE(lines[2].startsWith(u"Draft outline,,\"Work, paid\",,None,,no,no,"_s));
}

// Backups are named by their moment in UTC with ASCII digits, written whole, and listed newest
// first from their names alone; whether one can be read is found when it is read.
TEST_F(SettingsDataIOTest, BackupsAreNamedInUtcAndEveryJsonFileIsListed)
{
    // Berlin is still one hour ahead of UTC at this time, as its clocks go forward at 02:00 that
    // night. 01:30:05 there is 00:30:05 in UTC, on the same day.
    EXPECT_EQ(
        SettingsDataIO::backupFileName(QDateTime(QDate(2026, 3, 29), QTime(1, 30, 5), QTimeZone("Europe/Berlin"))),
        u"Quorvale-Backup-2026-03-29-003005.json"_s);

    QTemporaryDir home;
    const QString folder = QDir(home.path()).filePath(u"Quorvale/Backups"_s);
    // The folder doesn't exist yet, which reads as no backups and not as an error. The test never
    // creates it, so the first backup has to succeed without it.
    EXPECT_TRUE(SettingsDataIO::listBackups(folder).isEmpty());
    seed();
    const auto first = SettingsDataIO::backUpNow(context(), folder, m_clock.now());
    const auto second = SettingsDataIO::backUpNow(context(), folder, m_clock.now().addSecs(3600));
    ASSERT_TRUE(first.isOk()) << first.error.toStdString();
    ASSERT_TRUE(second.isOk());
    // Each file holds a JSON object that is cut off before its closing brace. Two of them are
    // expected in the list nevertheless; the one ending in .JSON is not, as the ending is matched
    // by case.
    for (const char *stray : { "notes.json", "Quorvale-Backup-2099-01-01-000000.JSON", "half.json" }) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(stray)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"format\": \"zelto.backup\"");
    }
    QFile oversized(QDir(folder).filePath(u"Quorvale-Backup-2026-01-01-000000.json"_s));
    ASSERT_TRUE(oversized.open(QIODevice::WriteOnly));
    // Sets the length without writing the content, which is enough, as the file is to be refused
    // for its size.
    ASSERT_TRUE(oversized.resize(SettingsDataIO::maximumImportBytes + 1));
    oversized.close();

    const QList<SettingsDataIO::BackupFile> backups = SettingsDataIO::listBackups(folder);
    QStringList titles;
    for (const SettingsDataIO::BackupFile &backup : backups)
        titles.append(backup.title);
    // The names run backwards by character code, where small letters come after capitals. So notes
    // and half stand before the names that begin with Q, and among those the later stamp comes
    // first.
    EXPECT_EQ(titles,
              (QStringList { u"notes"_s, u"half"_s, QFileInfo(second.path).completeBaseName(),
                             u"Quorvale-Backup-2026-03-11-090000"_s, u"Quorvale-Backup-2026-01-01-000000"_s }));
    EXPECT_EQ(backups[2].path, second.path);
    EXPECT_EQ(backups[3].path, first.path);
    EXPECT_EQ(backups[3].size, QFileInfo(first.path).size());
    EXPECT_EQ(backups[4].size, SettingsDataIO::maximumImportBytes + 1);
    EXPECT_EQ(SettingsDataIO::readBackupRecordCount(first.path), documentNow().recordCount());
    EXPECT_EQ(SettingsDataIO::readBackupRecordCount(backups[1].path), std::nullopt) << "damaged";
    EXPECT_EQ(SettingsDataIO::readBackupRecordCount(backups[4].path), std::nullopt) << "too large";

    // The path passed as the folder belongs to a file, so no backup can be written inside it, and
    // the result has to say so.
    QFile blocker(QDir(home.path()).filePath(u"blocked"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    EXPECT_FALSE(SettingsDataIO::backUpNow(context(), blocker.fileName(), m_clock.now()).isOk());
}

// A backup never replaces another: one made in the same second, or named like an older one after
// the clock went back, takes the next number and is listed before it.
TEST_F(SettingsDataIOTest, ABackupOfTheSameSecondKeepsTheOneBefore)
{
    QTemporaryDir home;
    const QString folder = QDir(home.path()).filePath(u"Backups"_s);
    seed();
    const auto first = SettingsDataIO::backUpNow(context(), folder, m_clock.now());
    ASSERT_TRUE(first.isOk()) << first.error.toStdString();
    // Replaces the first backup's content with a text no export would write. Two backups of the
    // same store at the same moment could be equal byte for byte, so without this an overwritten
    // file might go unnoticed.
    QFile kept(first.path);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("the user's older backup");
    kept.close();

    const auto second = SettingsDataIO::backUpNow(context(), folder, m_clock.now());
    const auto third = SettingsDataIO::backUpNow(context(), folder, m_clock.now());

    ASSERT_TRUE(second.isOk()) << second.error.toStdString();
    ASSERT_TRUE(third.isOk()) << third.error.toStdString();
    // The counter stands between the stamp and the extension and starts at 2, because the file
    // without a number is the first.
    const QString stamp = QFileInfo(first.path).completeBaseName();
    EXPECT_EQ(QFileInfo(second.path).fileName(), stamp + u"-2.json"_s);
    EXPECT_EQ(QFileInfo(third.path).fileName(), stamp + u"-3.json"_s);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the user's older backup");
    // Reading the third one back shows that a numbered file holds a complete backup and isn't
    // merely a name that was taken.
    EXPECT_EQ(SettingsDataIO::readBackupRecordCount(third.path), documentNow().recordCount());
    QStringList listed;
    for (const SettingsDataIO::BackupFile &backup : SettingsDataIO::listBackups(folder))
        listed.append(backup.path);
    // Sorting the full file names backwards would put the unnumbered one first, because a dot
    // comes after a hyphen. Without the extension it is the shortest of the three and comes last,
    // as expected here.
    EXPECT_EQ(listed, (QStringList { third.path, second.path, first.path }));
}
