/*
 * Tests what finishing the onboarding writes: preferences, the opening section, and starter lists,
 * tags and habits. OnboardingSeeder::finish receives the chosen use cases with the model context,
 * app state and settings, and summaryLines describes the same choice as text. The first choice
 * decides the stored use case and the section, while the starter data depends on which choices are
 * present. Existing records limit what is added, so finishing again creates nothing new.
 */
#include "core/services/onboarding/onboardingseeder.h"

#include "core/models/activityevent.h"
#include "core/models/habit.h"
#include "core/models/tag.h"
#include "core/models/tasklist.h"
#include "core/services/shell/appstate.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using enum OnboardingUseCases::OnboardingUseCase;

class OnboardingSeederTest : public ServicesFixture {
protected:
    // Settles at once, so that tests can read the outbox straight after the call.
    void finish(const QList<OnboardingUseCase> &selection)
    {
        OnboardingSeeder::finish(selection, context(), m_appState, m_settings);
        settle();
    }

    // Joins name and sort order: "Uni 1" is the list Uni at order 1, not a list called Uni 1.
    [[nodiscard]] QStringList listNames() const
    {
        QStringList names;
        for (const TaskList *list : context().fetch<TaskList>().valueOr({}))
            names.append(u"%1 %2"_s.arg(list->name()).arg(list->sortOrder()));
        return names;
    }
    // T needs a name() and has to be a model the context can fetch, such as Tag or Habit.
    template<typename T> [[nodiscard]] QStringList namesOf() const
    {
        QStringList names;
        for (const T *record : context().fetch<T>().valueOr({}))
            names.append(record->name());
        return names;
    }
    // An unset key gives nullopt, which lets tests tell a preference that was not written from one
    // stored as false.
    [[nodiscard]] std::optional<QVariant> stored(const char *key) const
    {
        return m_defaults.value(QString::fromLatin1(key));
    }

    // Constructed after the base fixture, so m_settings already exists when it is passed in.
    AppState m_appState { m_settings };
};

TEST_F(OnboardingSeederTest, TheSelectionDecidesPreferencesAndStarterData)
{
    // The first two rows pick the same use cases in opposite order: data and timer agree, but use
    // case and section follow the first pick. The timer comes with Study or Focus, wherever it
    // stands in the selection. With nothing picked, personal is stored and no records are made.
    const struct {
        const char *name;
        QList<OnboardingUseCase> selection;
        QString useCase;
        AppSection section;
        bool menuBarTimer;
        QStringList lists;
        QStringList tags;
        QStringList habits;
        QStringList summary;
    } cases[] = {
        { "habits first",
          { Habits, Study },
          u"habits"_s,
          AppSection::Habits,
          true,
          { u"Uni 1"_s },
          { u"assignment"_s, u"revision"_s },
          { u"Read 20 min"_s, u"Exercise"_s },
          { u"Opens to Habits each time you launch Quorvale"_s,
            u"Added a Uni list with \u201Cassignment\u201D and \u201Crevision\u201D tags"_s,
            u"Created starter habits: Read 20 min and Exercise"_s, u"Pinned the focus timer to your tray"_s } },
        { "study first",
          { Study, Habits },
          u"study"_s,
          AppSection::Pomodoro,
          true,
          { u"Uni 1"_s },
          { u"assignment"_s, u"revision"_s },
          { u"Read 20 min"_s, u"Exercise"_s },
          { u"Opens to Focus each time you launch Quorvale"_s,
            u"Added a Uni list with \u201Cassignment\u201D and \u201Crevision\u201D tags"_s,
            u"Created starter habits: Read 20 min and Exercise"_s, u"Pinned the focus timer to your tray"_s } },
        { "nothing picked",
          {},
          u"personal"_s,
          AppSection::Tasks,
          false,
          {},
          {},
          {},
          { u"Opens to your tasks each time you launch Quorvale"_s } },
        { "shared and study",
          { Shared, Study },
          u"shared"_s,
          AppSection::Tasks,
          true,
          { u"Shared 1"_s, u"Uni 2"_s },
          { u"assignment"_s, u"revision"_s },
          {},
          { u"Opens to your tasks each time you launch Quorvale"_s,
            u"Added a Uni list with \u201Cassignment\u201D and \u201Crevision\u201D tags"_s,
            u"Made a Shared list. New items stay private until you share them"_s,
            u"Pinned the focus timer to your tray"_s } },
        { "focus",
          { Focus },
          u"focus"_s,
          AppSection::Pomodoro,
          true,
          {},
          {},
          {},
          { u"Opens to Focus each time you launch Quorvale"_s, u"Pinned the focus timer to your tray"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both stores are emptied, since a key or record left by the previous row could satisfy or
        // spoil the checks of this one.
        context().removeAll();
        m_defaults.removeAll();
        m_settings.setHasOnboarded(false);
        // No row expects Calendar, so a section that finish() leaves unchanged is caught.
        m_appState.setSection(AppSection::Calendar);

        QStringList summary;
        // Built from the selection alone and before finish() runs, so the text cannot depend on
        // the records created.
        for (const OnboardingSeeder::SummaryLine &line : OnboardingSeeder::summaryLines(c.selection))
            summary.append(line.text);
        finish(c.selection);

        EXPECT_EQ(summary, c.summary);
        EXPECT_EQ(stored("onboarding.useCase"), QVariant(c.useCase));
        EXPECT_EQ(stored("startup.section"), QVariant(AppSections::toString(c.section)));
        EXPECT_EQ(m_appState.section(), c.section);
        // Compares only whether the key exists: without Study or Focus it must stay unset, not be
        // stored as false.
        EXPECT_EQ(stored("focus.menuBar").has_value(), c.menuBarTimer);
        EXPECT_EQ(listNames(), c.lists);
        EXPECT_EQ(namesOf<Tag>(), c.tags);
        EXPECT_EQ(namesOf<Habit>(), c.habits);
        EXPECT_EQ(stored("onboarding.done"), QVariant(true));
        EXPECT_FALSE(context().hasChanges()) << "everything is saved";
        EXPECT_FALSE(stored("startup.smartList").has_value());
    }
}

TEST_F(OnboardingSeederTest, StarterHabitsAreDueAsTheyShouldBe)
{
    finish({ Habits });

    const QList<Habit *> habits = context().fetch<Habit>().valueOr({});
    // Both entries are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(habits.size(), 2);
    EXPECT_EQ(habits[0]->icon(), u"book"_s);
    EXPECT_EQ(habits[0]->colorHex(), u"AF52DE"_s);
    EXPECT_TRUE(habits[0]->scheduledWeekdays().isEmpty());
    EXPECT_EQ(habits[0]->dailyTarget(), 1);
    EXPECT_EQ(habits[1]->icon(), u"figure.run"_s);
    // Monday, Wednesday and Friday, as Monday is 2 in this numbering. The empty list of the first
    // habit means every day.
    EXPECT_EQ(habits[1]->scheduledWeekdays(), (QList<int> { 2, 4, 6 }));
    EXPECT_EQ(habits[1]->sortOrder(), 1);
    // Exact equality works because the creation time comes from the fixture's clock, not the
    // system's.
    EXPECT_EQ(habits[1]->createdAt(), m_clock.now());
}

TEST_F(OnboardingSeederTest, TheSharedListIsLoggedAndSyncedLikeAnEdit)
{
    finish({ Shared });

    const QList<TaskList *> lists = context().fetch<TaskList>().valueOr({});
    ASSERT_EQ(lists.size(), 1);
    const TaskList *list = lists.first();
    EXPECT_TRUE(list->isShared());
    EXPECT_EQ(list->colorHex(), u"FF2D55"_s);
    EXPECT_EQ(list->icon(), u"person.2"_s);
    // The list itself is shared, yet sharing by default is explicitly stored as off.
    EXPECT_EQ(stored("share.byDefault"), QVariant(false));

    const QList<ActivityEvent *> events = context().fetch<ActivityEvent>().valueOr({});
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0]->entityKind(), u"list"_s);
    EXPECT_EQ(events[0]->entityID(), list->id());
    EXPECT_EQ(events[0]->entityTitle(), u"Shared"_s);
    EXPECT_EQ(events[0]->action(), u"created"_s);
    EXPECT_TRUE(events[0]->isShared());
    // Compared whole and in order: the list, then its activity event, and nothing else.
    EXPECT_EQ(outbox(),
              (QList<SyncChangeRecorder::Change> { { u"list"_s, list->id(), u"upsert"_s },
                                                   { u"activity"_s, events[0]->id(), u"upsert"_s } }));
}

TEST_F(OnboardingSeederTest, NothingIsCreatedTwice)
{
    // The last two rows mark the limits of matching. One archived habit is enough to hold back the
    // starter habits, while "Uni " with its trailing space does not match Uni, so a second list is
    // made at order 0 + 1 = 1.
    const struct {
        const char *name;
        std::function<void(ModelContext &)> existing;
        QList<OnboardingUseCase> selection;
        QStringList lists;
        QStringList tags;
        QStringList habits;
        int events;
    } cases[] = {
        { "finishing again",
          [this](ModelContext &) {
              // A full first run, whose records the second run must find. The one event expected
              // comes from here. Shared is numbered before Uni although Study is picked first, so
              // the order of creation does not follow the selection.
              finish({ Study, Habits, Shared });
          },
          { Study, Habits, Shared },
          { u"Shared 1"_s, u"Uni 2"_s },
          { u"assignment"_s, u"revision"_s },
          { u"Read 20 min"_s, u"Exercise"_s },
          1 },
        { "lists and tags in other letter cases",
          [](ModelContext &store) {
              // Matching ignores letter case, so both lists keep their names and orders and no
              // event is logged. Of the tags only the absent assignment is added.
              store.insert(new TaskList(u"uni"_s, u"000000"_s, u"list.bullet"_s, 0));
              store.insert(new TaskList(u"SHARED"_s, u"000000"_s, u"list.bullet"_s, 1));
              store.insert(new Tag(u"REVISION"_s));
          },
          { Study, Shared },
          { u"uni 0"_s, u"SHARED 1"_s },
          { u"REVISION"_s, u"assignment"_s },
          {},
          0 },
        { "an archived habit",
          [](ModelContext &store) { store.insert(new Habit(u"Old"_s))->setIsArchived(true); },
          { Habits },
          {},
          {},
          { u"Old"_s },
          0 },
        { "a list with a trailing space is another name",
          [](ModelContext &store) { store.insert(new TaskList(u"Uni "_s, u"000000"_s, u"list.bullet"_s, 0)); },
          { Study },
          { u"Uni  0"_s, u"Uni 1"_s },
          { u"assignment"_s, u"revision"_s },
          {},
          0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        context().removeAll();
        c.existing(context());

        finish(c.selection);

        EXPECT_EQ(listNames(), c.lists);
        EXPECT_EQ(namesOf<Tag>(), c.tags);
        EXPECT_EQ(namesOf<Habit>(), c.habits);
        EXPECT_EQ(context().fetch<ActivityEvent>().valueOr({}).size(), c.events);
        for (const TaskList *list : context().fetch<TaskList>().valueOr({})) {
            // Looks for one entry instead of comparing the whole outbox, which this loop does not
            // empty between rows.
            EXPECT_TRUE(outbox().contains(SyncChangeRecorder::Change { u"list"_s, list->id(), u"upsert"_s }))
                << "every list is queued for sync like any edit";
        }
    }
}

TEST_F(OnboardingSeederTest, AFailedSaveStillFinishes)
{
    // With sync on, queueing the new records for sync would save them at once.
    m_settings.setSyncEnabled(false);
    // Set only after sync is off, so that the failure meets the save made by finish() and is not
    // used up earlier.
    context().failNextSave(u"disk full"_s);
    finish({ Study });

    // The fetch also returns inserted records that are not saved yet.
    EXPECT_EQ(listNames(), QStringList { u"Uni 1"_s });
    EXPECT_TRUE(context().hasChanges()) << "the records stay pending for the next save";
    // The flag is stored even though the save failed, so the failure does not hold up the end of
    // the onboarding.
    EXPECT_EQ(stored("onboarding.done"), QVariant(true));
}

TEST_F(OnboardingSeederTest, UseCasesAreReadByTheirExactRawValues)
{
    // The round trip covers what is listed in all, so a new use case has to be added there to be
    // tested.
    for (OnboardingUseCase useCase : OnboardingUseCases::all)
        EXPECT_EQ(OnboardingUseCases::fromString(OnboardingUseCases::toString(useCase)), useCase);
    // Neither a capital letter nor a leading space is forgiven; both give no use case instead of a
    // default.
    EXPECT_EQ(OnboardingUseCases::fromString(u"Study"), std::nullopt);
    EXPECT_EQ(OnboardingUseCases::fromString(u" focus"), std::nullopt);
    // The same fallback makes the row with nothing picked store personal.
    EXPECT_EQ(OnboardingUseCases::primary({}), Personal);
}
} // namespace
