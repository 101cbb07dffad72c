/*
 * Fills a store with records under fixed ids, writes it out as sync payloads, backup JSON and CSV,
 * and compares each text byte for byte with a golden file. The fixture's constructor seeds the
 * store, so the records are there before a test body starts. The second test goes the other way:
 * it reads the golden files into new stores, writes those out again and expects the same text. It
 * therefore depends on the files, which the first test writes anew when the environment asks for
 * it.
 */
#include "core/models/activityevent.h"
#include "core/models/focussession.h"
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/recurrencerule.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/models/useraccount.h"
#include "core/services/backup/settingsdataio.h"
#include "core/services/sync/availabilityshadow.h"
#include "core/services/sync/changesetrecorder.h"
#include "core/services/sync/recordsnapshot.h"
#include "core/services/sync/remoteapplier.h"
#include "core/services/sync/syncoutboxindex.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/atomicfile.h"
#include "platform/store/entitytype.h"
#include "tests/support/habitbuilder.h"
#include "tests/support/memorystore.h"
#include "tests/support/servicesfixture.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The bytes that leave the application for other devices, backups and spreadsheets, checked
// against files written once from a fixed store: a change of any byte of these formats shows here.
namespace {
// Pads n with zeros to the twelve digits of the last group, so 10 gives
// 00000000-0000-4000-8000-000000000010. Thanks to the padding the ids sort like their numbers. n
// must not be negative: a minus sign would make the text no UUID and the result a null id.
QUuid fixedID(int n)
{
    return QUuid(u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0')));
}

// The macro is joined to the slash at compile time, so the build has to define it as a string
// literal.
QString goldenPath(const QString &name)
{
    return QStringLiteral(QUORVALE_GOLDEN_DIR "/") + name;
}

// A file that can't be opened gives the same empty bytes as an empty one, so callers have to rule
// out emptiness before they compare.
QByteArray goldenFile(const QString &name)
{
    QFile file(goldenPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A change of format that is meant writes the files anew instead of comparing with them.
bool rewritesGoldenFiles()
{
    // An unset variable, or one that is no number, reads as 0, so a plain test run compares and
    // writes nothing.
    return qEnvironmentVariableIntValue("QUORVALE_REWRITE_GOLDEN") == 1;
}

// The kinds in the order the payload file lists them.
struct KindOfRecords {
    QStringView kind;
    // A pointer to the function, so filling the table calls nothing; syncPayloads() calls it when
    // it asks for the kind's records.
    EntityType &(*type)();
};
// Moving a row moves lines in sync-payloads.txt, though no record has changed. The reading test
// also hands its changes over in this order, with groups, lists and tags ahead of the tasks that
// refer to them.
const KindOfRecords syncedKinds[] = {
    { SyncKind::group, &ListGroup::staticEntityType },
    { SyncKind::list, &TaskList::staticEntityType },
    { SyncKind::tag, &Tag::staticEntityType },
    { SyncKind::task, &TaskItem::staticEntityType },
    { SyncKind::habit, &Habit::staticEntityType },
    { SyncKind::comment, &TaskComment::staticEntityType },
    { SyncKind::filter, &SavedFilter::staticEntityType },
    { SyncKind::taskTemplate, &TaskTemplate::staticEntityType },
    { SyncKind::activity, &ActivityEvent::staticEntityType },
    { SyncKind::focusSession, &FocusSession::staticEntityType },
    { SyncKind::account, &UserAccount::staticEntityType },
};

// One line per record, "kind payload", records of a kind by id; the availability shadows last.
QByteArray syncPayloads(const ModelContext &context)
{
    QByteArray out;
    for (const KindOfRecords &kind : syncedKinds) {
        QList<PersistentModel *> records = context.records(kind.type());
        // The sort makes the lines independent of the order in which the store returns its
        // records.
        std::sort(records.begin(), records.end(),
                  [](const PersistentModel *a, const PersistentModel *b) { return a->id() < b->id(); });
        // A record without a snapshot still gets its line, with "!" for the payload, so a failure
        // shows as a changed line and not as a missing one.
        for (const PersistentModel *record : records)
            out += kind.kind.toUtf8() + ' '
                + RecordSnapshot::of(kind.kind.toString(), record->id(), context).value_or("!") + '\n';
    }
    // These lines come on top of the task's own line above, so a task that shares its availability
    // stands in the file twice.
    for (const TaskItem *task : context.fetch<TaskItem>().valueOr({})) {
        if (AvailabilityShadow::wants(*task))
            out += "shadow " + AvailabilityShadow::payload(*task).value_or("!") + '\n';
    }
    return out;
}

class RecordFormatsGoldenTest : public ServicesFixture {
protected:
    // The seeding has a method of its own because ASSERT_TRUE returns from the function it stands
    // in, which a constructor doesn't allow. When construction records a fatal failure, GoogleTest
    // leaves the test body out.
    RecordFormatsGoldenTest() { seed(); }

    // Every field of every kind set to something other than its default somewhere, texts a
    // spreadsheet or JSON must escape, and one record of each kind with nothing but the defaults.
    void seed()
    {
        // The tens keep the kinds apart: tasks start at 10, habits at 20, comments at 30, filters
        // at 40, templates at 50, the event is 60, sessions start at 70 and accounts at 90. The
        // golden files contain these ids, so a new number here changes them.
        const QUuid me = fixedID(90);
        const QUuid partner = fixedID(91);
        const QDateTime at = m_calendar.at(2026, 3, 11, 10, 0);
        auto *folder = insert(new ListGroup(u"Home"_s, 2), 1);
        folder->setIsExpanded(false);
        insert(new ListGroup(), 2);
        auto *inbox = insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, 0, true), 3);
        auto *work = insert(new TaskList(u"Work, \"paid\""_s, u"F26B3A"_s, u"briefcase"_s, 1.5), 4);
        work->setGroup(folder);
        work->setIsShared(true);
        auto *errands = insert(new Tag(u"errands"_s, u"35C759"_s), 5);
        auto *home = insert(new Tag(u"home/garden"_s, u"AF52DE"_s), 6);

        RecurrenceRule weekly;
        weekly.frequency = RecurrenceRule::Frequency::Weekly;
        // The equals sign at the start calls for the CSV's formula guard and the quotes for
        // doubling, while the notes bring a line break and letters outside ASCII. The tag home is
        // added before errands, against the order of their ids, so the order the writers give to
        // tags shows in the files.
        TaskItem *report = task(u"=Quarterly \"Q1\" report"_s)
                               .notes(u"Two\nlines, ünïcode"_s)
                               .due(m_calendar.at(2026, 3, 13, 9, 30), true)
                               .priority(3)
                               .in(work)
                               .tagged(home)
                               .tagged(errands)
                               .repeating(weekly)
                               .reminders({ 0, 900.5 })
                               .duration(45)
                               .pinned()
                               .sortOrder(2.25)
                               .assignedTo(partner)
                               .build();
        // Replaces the id the task was built with; the activity event and the focus session below
        // refer to this one by number.
        report->setId(fixedID(10));
        report->setAttachmentPaths({ u"dG9rZW4="_s, u"b3RoZXI="_s });
        // Names the dentist task, which is built only further down: a dependency is a bare id, so
        // its task needn't exist yet.
        report->setDependencyIDs({ fixedID(12) });
        report->setEstimatedPomos(4);
        report->setStartDate(m_calendar.at(2026, 3, 12, 8, 0));
        report->setCreatorID(me);
        // The 750 milliseconds show how each format treats fractions of a second; the backup, for
        // one, writes whole seconds.
        report->setCreatedAt(at.addDays(-3).addMSecs(750));
        report->setModifiedAt(at.addSecs(-60));
        TaskItem *outline = task(u"Draft outline"_s).subtaskOf(report).in(work).completed().build();
        outline->setId(fixedID(11));
        outline->setCompletedAt(at.addSecs(-3600));
        outline->setWontDo(true);
        TaskItem *busy = task(u"Dentist"_s).due(m_calendar.at(2026, 3, 16, 14, 0), true).duration(30).in(inbox).build();
        busy->setId(fixedID(12));
        busy->setSharesAvailability(true);
        TaskItem *old = task(u"Old idea"_s).in(inbox).trashed().build();
        old->setId(fixedID(13));
        old->setDeletedAt(at.addDays(-1));
        old->setHadAvailabilityShadow(true);
        task(u""_s).build()->setId(fixedID(14));

        Habit *read = HabitBuilder(u"Read"_s)
                          .createdAt(at.addDays(-20))
                          .checkedIn({ m_calendar.at(2026, 3, 9, 0, 0), m_calendar.at(2026, 3, 10, 0, 0) })
                          .onWeekdays({ 2, 4, 6 })
                          .weeklyGoal(3)
                          .target(2)
                          .reminders({ 480, 1260 })
                          .sortOrder(1)
                          .archived()
                          .shared()
                          .insertInto(context());
        read->setId(fixedID(20));
        read->setIcon(u"book"_s);
        read->setColorHex(u"FF9500"_s);
        HabitBuilder(u"Walk"_s).createdAt(at).insertInto(context())->setId(fixedID(21));

        auto *comment = insert(new TaskComment(u"Looks <b>good</b>"_s, partner, report), 30);
        comment->setCreatedAt(at.addSecs(-120));
        // Has neither author nor task, so the payload of a comment without either is covered too.
        insert(new TaskComment(u"orphan"_s), 31)->setCreatedAt(at);
        auto *filter = insert(new SavedFilter(u"Urgent"_s, u"flag"_s, u"FF3B30"_s), 40);
        filter->setCriteriaData(QByteArray("{\"priorities\":[3]}"));
        filter->setSortOrder(3);
        insert(new SavedFilter(), 41);
        auto *item = insert(new TaskTemplate(u"Weekly review"_s, u"doc"_s), 50);
        item->setPayloadData(QByteArray("{\"title\":\"Review\"}"));
        item->setSortOrder(1);
        insert(new TaskTemplate(), 51);
        auto *event = insert(new ActivityEvent(u"task"_s, fixedID(10), u"=Quarterly"_s, u"completed"_s,
                                               u"from \"Inbox\""_s, partner, true),
                             60);
        event->setCreatedAt(at.addSecs(-30));
        auto *session = insert(new FocusSession(at.addSecs(-1800), u"pomodoro"_s), 70);
        session->setEndedAt(at.addSecs(-300));
        // Agrees with the two stamps: the session starts 1800 seconds and ends 300 seconds before
        // the seed's moment, which leaves 1500.
        session->setDurationSeconds(1500);
        session->setTaskID(fixedID(10));
        session->setTaskTitle(u"=Quarterly"_s);
        session->setSubjectName(u"Maths"_s);
        // The session keeps names of its own beside the ids. Here they differ from the records,
        // since list 4 is called Work, "paid", so a writer that looked the name up instead would
        // give other bytes.
        session->setListID(fixedID(4));
        session->setListName(u"Work"_s);
        session->setPlantID(u"fern"_s);
        session->setCompleted(true);
        session->setWithered(true);
        session->setPointsEarned(12);
        insert(new FocusSession(at, u"stopwatch"_s), 71);
        insert(new UserAccount(u"me@example.org"_s, u"Me"_s, u"4772FA"_s, true), 90);
        insert(new UserAccount(u"kim@example.org"_s, u"Kim \"K\""_s, u"FF2D55"_s), 91);
        ASSERT_TRUE(context().save().isOk());
    }

    // Sets the id before the store takes the record, so the record never enters it under another
    // one. Returns the record for the caller to set further fields.
    template<typename T> T *insert(T *record, int id)
    {
        record->setId(fixedID(id));
        return context().insert(record);
    }

    // The same moment as the one the seed counts from. It goes into the backup's header, so both
    // tests have to export with it or the text would differ from the golden file.
    [[nodiscard]] QDateTime exportMoment() const { return m_calendar.at(2026, 3, 11, 10, 0); }
};

// All three texts are made before the choice between writing and comparing, so both ways work on
// the same bytes.
TEST_F(RecordFormatsGoldenTest, TheStoreWritesTheSameBytesAsBefore)
{
    const struct {
        const char *file;
        QByteArray written;
    } formats[] = {
        { "sync-payloads.txt", syncPayloads(context()) },
        { "backup.json", SettingsDataIO::exportJSONData(context(), exportMoment()).value_or("!") },
        { "export.csv", SettingsDataIO::exportCSVString(context()).toUtf8() },
    };
    if (rewritesGoldenFiles()) {
        for (const auto &format : formats) {
            // Files of the source tree keep the permissions they were checked out with.
            const FileWriteStatus written = AtomicFile::write(goldenPath(QString::fromLatin1(format.file)),
                                                              format.written, AtomicFile::Access::Shared);
            // Ends the test at the first file that can't be written; the files before it have been
            // replaced by then.
            ASSERT_TRUE(written.isOk()) << qPrintable(written.error());
        }
        // Reported as skipped, not as passed, since nothing was compared in this run.
        GTEST_SKIP() << "rewrote the golden files in " QUORVALE_GOLDEN_DIR;
    }
    for (const auto &format : formats) {
        SCOPED_TRACE(format.file);
        const QByteArray golden = goldenFile(QString::fromLatin1(format.file));
        // Tells a missing file apart from a changed format. It ends the whole test, while the
        // comparison below lets the loop go on to the next file.
        ASSERT_FALSE(golden.isEmpty());
        EXPECT_EQ(format.written.toStdString(), golden.toStdString());
    }
}

// What another device makes of the payloads, and a store restored from the backup, write the
// same bytes again: nothing is lost on the way in.
TEST_F(RecordFormatsGoldenTest, ReadingTheFormatsBackKeepsEveryField)
{
    {
        MemoryStore other;
        SyncOutboxIndex outbox { other.context() };
        QList<RemoteChange> changes;
        for (const QByteArray &line : goldenFile(u"sync-payloads.txt"_s).split('\n')) {
            const qsizetype space = line.indexOf(' ');
            const QString kind = QString::fromUtf8(line.left(space));
            // The file ends with a line break, so the split leaves an empty last piece, which has
            // no space and is passed over here. Shadow lines aren't records of their own and
            // aren't applied.
            if (space < 0 || kind == u"shadow"_s)
                continue;
            const QByteArray payload = line.mid(space + 1);
            // Takes what follows the first "id":" and keeps the 36 characters of a UUID without
            // braces. This works only while payloads are written without a space after the colon.
            // A key such as listID doesn't match, because the searched text has a quote right
            // before id.
            const auto id = QUuid::fromString(QString::fromUtf8(payload).section(u"\"id\":\""_s, 1).left(36));
            changes.append({ kind, id, u"upsert"_s, payload, exportMoment(), exportMoment(), std::nullopt, fixedID(90),
                             std::nullopt });
        }
        ASSERT_TRUE(RemoteApplier(other.context(), fixedID(90), outbox, m_settings, {}).applyBatch(changes).isOk());
        const QList<QByteArray> golden = goldenFile(u"sync-payloads.txt"_s).split('\n');
        const QList<QByteArray> applied = syncPayloads(other.context()).split('\n');
        // Looking up each line by itself makes a failure name the record that lost something. The
        // empty piece at the end is found as well, since both texts end with a line break.
        for (const QByteArray &line : golden) {
            if (!line.startsWith("shadow ")) {
                EXPECT_TRUE(applied.contains(line)) << line.toStdString();
            }
        }
    }
    {
        // Starts from a new store, so what the second export writes comes from the backup file and
        // not from the seed.
        MemoryStore restored;
        const auto result = SettingsDataIO::importJSON(goldenFile(u"backup.json"_s), restored.context());
        ASSERT_EQ(result.status, SettingsDataIO::ImportResult::Status::Merged);
        EXPECT_EQ(SettingsDataIO::exportJSONData(restored.context(), exportMoment()).value_or("!").toStdString(),
                  goldenFile(u"backup.json"_s).toStdString());
    }
}
} // namespace
