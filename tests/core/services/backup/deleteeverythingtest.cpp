#include "core/services/backup/deleteeverything.h"

#include "core/models/changelogentry.h"
#include "core/models/habit.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/backup/resetprogress.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/services/focus/focusengine.h"
#include "core/support/theme/thememanager.h"
#include "tests/support/faultydisk.h"
#include "tests/support/habitbuilder.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/storefailures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
class DeleteEverythingTest : public ServicesFixture {
protected:
    DeleteEverythingTest() { m_focus.setContainer(&m_store.container()); }

    [[nodiscard]] DeleteEverything::Services services()
    {
        return { context(),  m_engine, m_focus,        m_calendarSync, m_notifications, m_defaults,
                 m_settings, m_theme,  m_localAccount, m_widgets,      markerPath() };
    }
    DeleteEverything::Outcome run()
    {
        DeleteEverything::Outcome outcome = DeleteEverything::run(services());
        settle();
        return outcome;
    }
    [[nodiscard]] QString markerPath() const { return QDir(m_folder.path()).filePath(u"reset.pending"_s); }

    // The store without its lists and tasks, as an erase leaves it.
    void emptyTheStore()
    {
        for (TaskList *list : context().fetch<TaskList>().valueOr({}))
            context().remove(list);
        for (TaskItem *task : allTasks())
            context().remove(task);
    }
    // A store and preferences that are plainly not those of a first launch.
    void useTheApplication()
    {
        auto *work = context().insert(new TaskList(u"Work"_s));
        task(u"Pay rent"_s).in(work).build();
        ASSERT_TRUE(context().save().isOk());
        m_settings.setHasOnboarded(true);
        m_settings.setFocusMinutes(50);
    }
    void expectFirstLaunch()
    {
        const QList<TaskList *> lists = context().fetch<TaskList>().valueOr({});
        ASSERT_EQ(lists.size(), 1);
        EXPECT_TRUE(lists.first()->isInbox());
        for (const TaskItem *task : context().fetch<TaskItem>().valueOr({}))
            EXPECT_NE(task->title(), u"Pay rent"_s);
        EXPECT_FALSE(context().hasChanges());
        EXPECT_FALSE(m_settings.hasOnboarded());
        EXPECT_EQ(m_settings.focusMinutes(), 25);
        EXPECT_FALSE(QFile::exists(markerPath())) << "the reset is finished";
    }
    // Launch after launch, no reset is resumed.
    void expectLaunchesLeaveEverything()
    {
        for (int launch = 1; launch <= 2; ++launch) {
            SCOPED_TRACE(launch);
            DeleteEverything::resumeIfPending(services());
            settle();
            expectUntouched();
        }
    }
    [[nodiscard]] QStringList taskTitles() const
    {
        QStringList titles;
        for (const TaskItem *task : allTasks())
            titles.append(task->title());
        return titles;
    }
    void expectUntouched()
    {
        EXPECT_EQ(context().fetch<TaskList>().valueOr({}).size(), 1);
        EXPECT_EQ(context().fetch<TaskList>().valueOr({}).first()->name(), u"Work"_s);
        EXPECT_EQ(allTasks().size(), 1);
        EXPECT_TRUE(m_settings.hasOnboarded());
        EXPECT_EQ(m_settings.focusMinutes(), 50);
    }

    QTemporaryDir m_folder;

    ThemeManager m_theme { m_defaults };
    FocusEngine m_focus { m_settings, m_timers };
    AppleCalendarProvider m_systemCalendar;
    CalendarSyncService m_calendarSync { m_systemCalendar };
};
} // namespace

// What runs is stopped, every record goes without a sync change, every waiting notification
// goes, and the preferences in memory are those of a first launch.
TEST_F(DeleteEverythingTest, ResetsStoreNotificationsTimerAndPreferencesToAFirstLaunch)
{
    auto *work = context().insert(new TaskList(u"Work"_s));
    task(u"Pay rent"_s)
        .in(work)
        .due(day(1, 9), true)
        .reminders({ 0 })
        .tagged(context().insert(new Tag(u"bills"_s)))
        .build();
    HabitBuilder(u"Read"_s).insertInto(context());
    ASSERT_TRUE(context().save().isOk());
    startFromEmptyOutbox();
    NotificationRequest request;
    request.identifier = u"stale-reminder"_s;
    request.fireDate = day(1, 9);
    m_notifications.add(request);
    m_settings.setFocusMinutes(50);
    m_theme.setAccentID(u"forest"_s);
    m_focus.start();
    ASSERT_EQ(m_focus.phase(), FocusEngine::Phase::Running);

    run();

    EXPECT_EQ(m_focus.phase(), FocusEngine::Phase::Idle);
    EXPECT_TRUE(m_notifications.pending().isEmpty());
    const QList<TaskList *> lists = context().fetch<TaskList>().valueOr({});
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(lists.first()->isInbox());
    EXPECT_TRUE(context().fetch<Habit>().valueOr({}).isEmpty());
    EXPECT_TRUE(context().fetch<Tag>().valueOr({}).isEmpty());
    for (const TaskItem *task : context().fetch<TaskItem>().valueOr({}))
        EXPECT_EQ(task->list(), lists.first()) << task->title().toStdString();
    EXPECT_TRUE(std::ranges::none_of(
        outbox(), [](const SyncChangeRecorder::Change &change) { return change.operation == u"delete"_s; }));
    EXPECT_FALSE(context().hasChanges());

    EXPECT_EQ(m_settings.focusMinutes(), 25);
    EXPECT_EQ(m_theme.accentID(), u"quorvaleBlue"_s);
    EXPECT_FALSE(m_settings.hasOnboarded());
    EXPECT_FALSE(m_settings.syncEnabled());
    EXPECT_EQ(m_defaults.value(u"onboarding.done"_s), QVariant(false));
    EXPECT_FALSE(m_defaults.contains(u"focus.minutes"_s));
    EXPECT_FALSE(m_engine.session().has_value());
}

// A kill anywhere in the reset leaves its marker; the next launch finishes the reset from whatever
// reached the disk, so the store is never left erased with the old preferences, nor the reverse.
TEST_F(DeleteEverythingTest, AResetCutShortIsFinishedAtTheNextLaunch)
{
    const struct {
        const char *name;
        bool storeErased;
        bool preferencesReset;
    } cases[] = {
        { "killed right after the marker", false, false },
        { "killed after the store was erased", true, false },
        { "killed after the preferences were reset", false, true },
        { "killed before the marker went", true, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        useTheApplication();
        if (c.storeErased) {
            emptyTheStore();
            ASSERT_TRUE(context().save().isOk());
        }
        if (c.preferencesReset)
            m_defaults.removeAll();
        QFile marker(markerPath());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();

        DeleteEverything::resumeIfPending(services());
        settle();

        expectFirstLaunch();
    }
}

TEST_F(DeleteEverythingTest, WithoutItsMarkerNothingIsResumed)
{
    useTheApplication();
    DeleteEverything::resumeIfPending(services());
    settle();
    expectUntouched();
}

// Something that is no marker of ours stands where the marker goes: no launch erases anything
// because of it, and it stays as it was.
TEST_F(DeleteEverythingTest, AFolderWhereTheMarkerBelongsNeverStartsAReset)
{
    useTheApplication();
    ASSERT_TRUE(QDir().mkpath(QDir(markerPath()).filePath(u"inside"_s)));

    expectLaunchesLeaveEverything();
    EXPECT_TRUE(QFileInfo(markerPath()).isDir());
    EXPECT_EQ(run().state, DeleteEverything::Outcome::State::NotStarted);
    expectUntouched();
}

namespace {
// Makes a file immutable while it lives, as `chattr +i` does; only where the system lets the test.
class ImmutableFile {
public:
    explicit ImmutableFile(QString path)
        : m_path(std::move(path))
        , m_set(setImmutable(true))
    {
    }
    ~ImmutableFile()
    {
        if (m_set)
            (void)setImmutable(false);
    }
    ImmutableFile(const ImmutableFile &) = delete;
    ImmutableFile &operator=(const ImmutableFile &) = delete;
    [[nodiscard]] bool isSet() const { return m_set; }

private:
    [[nodiscard]] bool setImmutable(bool on) const
    {
        const int descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(descriptor);
        return done;
    }

    QString m_path;
    bool m_set;
};
} // namespace

// A marker that can't be removed would have every launch erase the store and the preferences
// again; one that links elsewhere would have one launch erase them for a file that isn't ours.
// Neither starts a reset, and each stays as it was.
TEST_F(DeleteEverythingTest, AMarkerThatCantBeRemovedOrIsALinkNeverStartsAReset)
{
    const QString usersFile = QDir(m_folder.path()).filePath(u"notes.txt"_s);
    const struct {
        const char *name;
        QString linkTo; // the marker is a link to this, or a file of its own
        bool diskRefusesReplacing;
    } cases[] = {
        { "a link to a file", usersFile, false },
        { "a link to nothing", QDir(m_folder.path()).filePath(u"gone"_s), false },
        { "a file the disk won't replace", {}, true },
    };
    useTheApplication();
    QFile notes(usersFile);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    ASSERT_EQ(notes.write("keep"), 4);
    notes.close();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(markerPath());
        if (c.linkTo.isEmpty())
            ASSERT_TRUE(ResetProgress().write(markerPath()).isOk());
        else
            ASSERT_TRUE(QFile::link(c.linkTo, markerPath()));
        std::optional<FaultyDisk> disk;
        if (c.diskRefusesReplacing)
            disk.emplace(FaultyDisk::Fault::RenameFails);
        expectLaunchesLeaveEverything();
        EXPECT_EQ(QFileInfo(markerPath()).isSymLink(), !c.linkTo.isEmpty());
    }
    EXPECT_EQ(QFileInfo(usersFile).size(), 4);
}

// The same with a marker made immutable (`chattr +i`) in a folder that can be written.
TEST_F(DeleteEverythingTest, AnImmutableMarkerNeverStartsAReset)
{
    useTheApplication();
    ASSERT_TRUE(ResetProgress().write(markerPath()).isOk());
    const ImmutableFile immutable(markerPath());
    if (!immutable.isSet())
        GTEST_SKIP() << "this system does not let the test make a file immutable";
    expectLaunchesLeaveEverything();
    EXPECT_TRUE(QFileInfo(markerPath()).isFile());
}

// On a full disk the marker can't be written: nothing is erased, and the outcome says why.
TEST_F(DeleteEverythingTest, ADiskTooFullForTheMarkerChangesNothing)
{
    useTheApplication();
    DeleteEverything::Outcome outcome;
    {
        const FaultyDisk full(FaultyDisk::Fault::NoSpaceToCreate);
        outcome = run();
    }
    EXPECT_EQ(outcome.state, DeleteEverything::Outcome::State::NotStarted);
    EXPECT_TRUE(outcome.error.contains(u"No space left on device"_s)) << outcome.error.toStdString();
    expectUntouched();
    EXPECT_FALSE(QFile::exists(markerPath()));
}

// The store fills up after the marker: the reset is shown here, reported as not yet saved, and
// its marker stays until the store's own retry gets the reset onto the disk.
TEST_F(DeleteEverythingTest, AResetTheStoreCouldNotSaveKeepsItsMarkerUntilTheRetrySavesIt)
{
    useTheApplication();
    // The disk stays full for every save until the room comes back.
    context().failNextSave(fullDiskMessage());
    const QMetaObject::Connection full = QObject::connect(&context(), &ModelContext::saveFailed, &context(),
                                                          [this] { context().failNextSave(fullDiskMessage()); });

    const DeleteEverything::Outcome outcome = run();
    QObject::disconnect(full);

    EXPECT_EQ(outcome.state, DeleteEverything::Outcome::State::Unsaved);
    EXPECT_TRUE(outcome.error.contains(u"The disk is full."_s)) << outcome.error.toStdString();
    EXPECT_TRUE(QFile::exists(markerPath()));
    EXPECT_TRUE(context().hasChanges());

    // Room again: the armed failure goes.
    context().failNextSave(QString());
    ASSERT_TRUE(context().save().isOk());
    expectFirstLaunch();
}

// Preferences that can't be written (a read-only or full config folder) keep the reset's marker
// from one launch to the next: each launch resets the preferences again, but the store's erase,
// once saved, never takes the tasks added after it.
TEST_F(DeleteEverythingTest, PreferencesThatCantBeWrittenNeverGetTheStoreErasedAgain)
{
    useTheApplication();
    m_defaults.failWrites(u"Read-only file system"_s);

    const DeleteEverything::Outcome outcome = run();

    EXPECT_EQ(outcome.state, DeleteEverything::Outcome::State::Unsaved);
    EXPECT_EQ(outcome.error, u"Read-only file system"_s);
    EXPECT_TRUE(ResetProgress::read(markerPath()).storeErased);
    task(u"Added after the reset"_s).build();
    ASSERT_TRUE(context().save().isOk());

    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        // The next launch reads the preferences the reset could not replace.
        m_settings.setHasOnboarded(true);
        m_settings.setFocusMinutes(50);
        DeleteEverything::resumeIfPending(services());
        settle();
        EXPECT_TRUE(taskTitles().contains(u"Added after the reset"_s)) << taskTitles().join(u", "_s).toStdString();
        EXPECT_FALSE(m_settings.hasOnboarded());
        EXPECT_EQ(m_settings.focusMinutes(), 25);
        EXPECT_TRUE(QFile::exists(markerPath()));
    }

    // Writable again: the preferences' write finishes the reset.
    m_defaults.failWrites({});
    EXPECT_TRUE(m_defaults.save().isEmpty());
    EXPECT_FALSE(QFile::exists(markerPath()));
    EXPECT_TRUE(taskTitles().contains(u"Added after the reset"_s));
}

// A resumed reset runs only the part the disk lacks: the marker tells what reached it, and an
// erase whose record a kill cut short shows itself by the lists the store no longer holds.
TEST_F(DeleteEverythingTest, AResumeRunsOnlyThePartTheDiskLacks)
{
    const struct {
        const char *name;
        bool storeErased; // the erase reached the store, a task was added after it
        bool storeRecorded; // ... and the marker says so
        bool preferencesReset; // the preferences' reset reached their file, a preference changed after it
    } cases[] = {
        { "nothing reached the disk", false, false, false },
        { "the store reached the disk", true, true, false },
        { "the store reached the disk, its record did not", true, false, false },
        { "the preferences reached the disk", false, false, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        emptyTheStore();
        m_defaults.removeAll();
        m_settings.reload();
        useTheApplication();
        ResetProgress progress;
        for (const TaskList *list : context().fetch<TaskList>().valueOr({}))
            progress.listsBefore.append(list->id());
        progress.storeErased = c.storeErased && c.storeRecorded;
        progress.preferencesReset = c.preferencesReset;
        ASSERT_TRUE(progress.write(markerPath()).isOk());
        if (c.storeErased) {
            emptyTheStore();
            task(u"Added after the reset"_s)
                .in(context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, -1.0, true)))
                .build();
            ASSERT_TRUE(context().save().isOk());
        }
        if (c.preferencesReset) {
            m_defaults.removeAll();
            m_settings.reload();
            m_settings.setFocusMinutes(40);
        }

        DeleteEverything::resumeIfPending(services());
        settle();

        EXPECT_FALSE(taskTitles().contains(u"Pay rent"_s));
        EXPECT_EQ(taskTitles().contains(u"Added after the reset"_s), c.storeErased)
            << taskTitles().join(u", "_s).toStdString();
        EXPECT_EQ(m_settings.focusMinutes(), c.preferencesReset ? 40 : 25);
        EXPECT_FALSE(m_settings.hasOnboarded());
        EXPECT_FALSE(QFile::exists(markerPath())) << "the reset is finished";
    }
}
