/*
 * Checks the controllers around the focus timer: the section's frame, the plant and scene choices,
 * the links to tasks and projects, and the card shown when a session ends. They share one engine,
 * one store and one rewarder, so a test acts through one controller and reads the effect from the
 * engine, the forest profile or the stored tasks. The fixture's own frame reacts to the section
 * being shown and to focus requests placed in the app state; the other controllers are built
 * inside the tests that need them.
 */
#include "app/focus/pomodorocontroller.h"

#include "app/focus/forestambientplayer.h"
#include "app/focus/grovecustomizecontroller.h"
#include "app/focus/grovelinkscontroller.h"
#include "app/focus/groveminitimer.h"
#include "app/focus/grovesessionendcontroller.h"
#include "app/focus/soundplugin.h"
#include "app/menuchoice.h"
#include "core/models/activityevent.h"
#include "core/models/forestprofile.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/shell/appstate.h"
#include "platform/uuidtext.h"
#include "tests/app/focus/focusviewfixture.h"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

// Gives each test an Inbox, a School list and an Essay task in School, with the rewarder installed
// and the app state handed to the frame before the test body runs.
class PomodoroControllerTest : public FocusViewFixture {
protected:
    PomodoroControllerTest()
    {
        m_inbox = context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, 0, true));
        m_school = context().insert(new TaskList(u"School"_s, u"F26B3A"_s, u"book"_s, 1));
        m_essay = task(u"Essay"_s).in(m_school).build();
        m_rewarder.install(m_store.container());
        m_frame.setAppState(&m_appState);
    }
    [[nodiscard]] ForestProfile *profile() const { return m_rewarder.profile(); }

    // Members are built in the order declared, and each takes references to earlier ones: the
    // ambient player needs the sound plugin, and the frame needs the ambient player. Reordering
    // them would hand out references to objects not yet built.
    AppState m_appState { m_settings };
    SoundPlugin m_sound;
    ForestAmbientPlayer m_ambient { m_focus, m_settings, m_sound };
    PomodoroController m_frame { context(), m_focus, m_rewarder, m_ambient };
    TaskList *m_inbox = nullptr;
    TaskList *m_school = nullptr;
    TaskItem *m_essay = nullptr;
};

TEST_F(PomodoroControllerTest, ShowingTheSectionInstallsTheRewardAndCopiesThePlant)
{
    // Stored before the section is shown, so the plant and points read below must come from the
    // profile itself and not from a later change.
    profile()->setSelectedPlantID(u"fern"_s);
    profile()->setPoints(42);
    m_frame.shown();
    EXPECT_TRUE(m_focus.hasSessionHandler());
    EXPECT_TRUE(m_ambient.isActivated());
    EXPECT_EQ(m_focus.plantID(), u"fern"_s);
    EXPECT_EQ(m_frame.points(), 42);

    profile()->setSelectedPlantID(u"oak"_s);
    // Lets the profile's change reach the engine; shown() isn't called a second time.
    settle();
    EXPECT_EQ(m_focus.plantID(), u"oak"_s) << "a new choice reaches the engine at once";
}

TEST_F(PomodoroControllerTest, FocusRequestsLinkTheTask)
{
    // The request and the preparation are functions so that they run inside the loop, after the
    // engine is reset. The Inbox case creates its task only at that point.
    struct Case {
        const char *name;
        std::function<std::optional<QUuid>()> request;
        std::function<void()> before;
        FocusEngine::Mode mode;
        FocusEngine::Phase phase;
        QString taskTitle;
        QString listName;
    };
    using M = FocusEngine::Mode;
    using P = FocusEngine::Phase;
    // An idle break gives way to Focus, while a running break goes on and only takes the link. A
    // task from School brings its list along; one from the Inbox leaves the earlier list in place.
    const Case cases[] = {
        { "an unknown task", [] { return QUuid::createUuid(); }, [] {}, M::Focus, P::Idle, QString(), QString() },
        { "while idle in a break", [this] { return m_essay->id(); }, [this] { m_focus.selectMode(M::ShortBreak); },
          M::Focus, P::Idle, u"Essay"_s, u"School"_s },
        { "while a break runs", [this] { return m_essay->id(); },
          [this] {
              m_focus.selectMode(M::LongBreak);
              m_focus.start();
          },
          M::LongBreak, P::Running, u"Essay"_s, u"School"_s },
        { "a task in the Inbox keeps the list link", [this] { return task(u"Call"_s).in(m_inbox).build()->id(); },
          [this] { m_focus.setLinkedList(m_school->id(), u"Earlier"_s); }, M::Focus, P::Idle, u"Call"_s, u"Earlier"_s },
    };
    m_frame.shown();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind, such as the long break still running after the
        // third one, along with both links.
        m_focus.reset();
        m_focus.selectMode(M::Focus);
        m_focus.setLinkedTask(std::nullopt, QString());
        m_focus.setLinkedList(std::nullopt, QString());
        c.before();
        // Starting on the statistics tab makes the switch to the timer visible, and shows that an
        // unknown task causes no switch.
        m_frame.setTab(PomodoroController::StatsTab);
        // Setting the ID is the whole trigger. Nothing settles before the checks, so the frame has
        // to handle the request and clear it within this call.
        m_appState.setFocusRequestTaskID(c.request());

        EXPECT_FALSE(m_appState.focusRequestTaskID()) << "the request is taken";
        EXPECT_EQ(m_focus.mode(), c.mode);
        EXPECT_EQ(m_focus.phase(), c.phase);
        EXPECT_EQ(m_focus.linkedTaskTitle(), c.taskTitle);
        EXPECT_EQ(m_focus.linkedListName(), c.listName);
        EXPECT_EQ(m_frame.tab(), c.taskTitle.isEmpty() ? PomodoroController::StatsTab : PomodoroController::TimerTab);
    }
}

TEST_F(PomodoroControllerTest, SettingsOpenOnTheFocusTab)
{
    m_frame.openSettings();
    EXPECT_EQ(m_appState.settingsTab(), u"focus"_s);
    EXPECT_TRUE(m_appState.settingsPresented());
}

TEST_F(PomodoroControllerTest, CustomizeOffersUnlockedChoicesInCatalogOrder)
{
    QQmlEngine engine;
    GroveMiniTimer miniTimer(engine);
    GroveCustomizeController customize(context(), m_focus, m_rewarder, miniTimer);
    // Out of order, with oak twice and one ID that the catalog doesn't hold. The menu must drop
    // the unknown one, list oak once and follow the catalog's order.
    profile()->setUnlockedPlantIDs({ u"oak"_s, u"sprout"_s, u"nothing"_s, u"daisy"_s, u"oak"_s });
    QStringList names;
    for (const QVariant &plant : customize.plants())
        names.append(plant.value<MenuChoice>().label);
    EXPECT_EQ(names, (QStringList { u"Sprout"_s, u"Daisy"_s, u"Oak"_s }));

    m_focus.start();
    customize.selectPlant(u"oak"_s);
    EXPECT_EQ(m_focus.plantID(), u"oak"_s) << "the running session changes species";
    EXPECT_EQ(profile()->selectedPlantID(), u"oak"_s);
    // Choosing a plant saves at once, so the context has nothing left to write.
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(customize.plantAccessibleName(), u"Plant: Oak"_s);

    // An unknown plant is named as Sprout, yet no entry is marked current, not even Sprout itself.
    m_focus.setPlantID(u"unknown"_s);
    EXPECT_EQ(customize.plantName(), u"Sprout"_s);
    for (const QVariant &plant : customize.plants())
        EXPECT_FALSE(plant.value<MenuChoice>().isCurrent);

    // An unknown scene falls back differently: Meadow is both named and marked current, though the
    // profile keeps the old ID until a scene is selected.
    profile()->setSelectedSceneID(u"gone"_s);
    EXPECT_EQ(customize.sceneName(), u"Meadow"_s);
    ASSERT_EQ(customize.scenes().size(), 1);
    EXPECT_TRUE(customize.scenes().constFirst().value<MenuChoice>().isCurrent);
    customize.selectScene(u"meadow"_s);
    EXPECT_EQ(profile()->selectedSceneID(), u"meadow"_s);
}

TEST_F(PomodoroControllerTest, CompletingTheLinkedTaskAfterASession)
{
    GroveSessionEndController sessionEnd(context(), m_focus, m_rewarder);
    m_rewarder.install(m_store.container());
    m_focus.setLinkedTask(m_essay->id(), m_essay->title());
    m_focus.start();
    // 1500 seconds are the full 25 minutes, so the session completes and the card and toast
    // appear.
    runFor(1500);
    ASSERT_TRUE(sessionEnd.showsCard());
    EXPECT_EQ(sessionEnd.cardSubtitle(), u"Essay"_s);
    EXPECT_TRUE(sessionEnd.showsToast());
    EXPECT_EQ(sessionEnd.toastText(), u"+30 points · new plant in your grove"_s);
    EXPECT_EQ(sessionEnd.toastAccessibleName(), u"Earned 30 points"_s);

    sessionEnd.completeLinkedTask();
    EXPECT_TRUE(m_essay->isCompleted());
    // The test's clock stands still between calls, so the two times can be compared exactly.
    EXPECT_EQ(m_essay->modifiedAt(), m_clock.now());
    EXPECT_FALSE(m_focus.linkedTaskID()) << "the timer lets go of the finished task";
    EXPECT_FALSE(sessionEnd.showsCard());
    // A failed fetch counts as an empty list here, which then fails the count of one below.
    const QList<ActivityEvent *> entries = context().fetch<ActivityEvent>().valueOr({});
    EXPECT_EQ(std::count_if(entries.cbegin(), entries.cend(),
                            [](const ActivityEvent *e) { return e->detail() == u"Completed after a focus session"_s; }),
              1);
    EXPECT_TRUE(profile()->unlockedAchievements().contains(u"the-closer"_s));
}

TEST_F(PomodoroControllerTest, CompletingATaskThatIsAlreadyDoneOnlyClearsTheOffer)
{
    GroveSessionEndController sessionEnd(context(), m_focus, m_rewarder);
    TaskItem *done = task(u"Done"_s).completed().build();
    const QUuid other = QUuid::createUuid();
    // Linked without a title, so the card has to fall back to its general question.
    m_focus.setLinkedTask(done->id(), QString());
    m_focus.start();
    runFor(1500);
    EXPECT_EQ(sessionEnd.cardSubtitle(), u"Mark your linked task as done?"_s);
    // The engine moves on to another task while the card is still open. Completing must act on the
    // finished session's task, so this newer link has to survive.
    m_focus.setLinkedTask(other, u"Next"_s);
    // Counted after the session has ended, so entries made by the session itself don't disturb the
    // comparison.
    const qsizetype entries = context().fetchCount<ActivityEvent>().valueOr(0);
    sessionEnd.completeLinkedTask();
    EXPECT_EQ(context().fetchCount<ActivityEvent>().valueOr(0), entries);
    EXPECT_EQ(m_focus.linkedTaskID(), other);
    EXPECT_FALSE(sessionEnd.showsCard());
}

TEST_F(PomodoroControllerTest, LinksOfferTodaysAndInboxTasksAndKeepTheOtherLinks)
{
    GroveLinksController links(context(), m_focus, m_rewarder);
    // Four tasks for the menu's two ways in: this one qualifies by date and by list, the bread by
    // the Inbox alone. The completed task is left out despite being in the Inbox, and the School
    // task is due three days too late.
    TaskItem *dueInbox = task(u"Pay rent"_s).in(m_inbox).due(day(0)).build();
    task(u"Buy bread"_s).in(m_inbox).build();
    task(u"Done"_s).in(m_inbox).completed().build();
    task(u"Later"_s).in(m_school).due(day(3)).build();
    QStringList titles;
    for (const QVariant &entry : links.tasks())
        titles.append(entry.value<MenuChoice>().label);
    EXPECT_EQ(titles.count(u"Pay rent"_s), 1) << "due today and in the Inbox, listed once";
    EXPECT_TRUE(titles.contains(u"Buy bread"_s));
    EXPECT_FALSE(titles.contains(u"Done"_s));
    EXPECT_FALSE(titles.contains(u"Later"_s));

    // The project is linked first, so that linking an Inbox task afterwards could overwrite it if
    // the rule were broken.
    links.linkProject(UuidText::format(m_school->id()));
    links.linkTask(UuidText::format(dueInbox->id()));
    EXPECT_EQ(m_focus.linkedTaskTitle(), u"Pay rent"_s);
    EXPECT_EQ(m_focus.linkedListName(), u"School"_s) << "an Inbox task keeps the project";
    links.setSubject(u" Math "_s);
    // Clears the task alone; the project and the subject set before it stay.
    links.clearTask();
    EXPECT_EQ(links.taskLabel(), u"Focus on…"_s);
    EXPECT_EQ(m_focus.linkedListName(), u"School"_s);
    EXPECT_EQ(m_focus.subjectName(), u" Math "_s) << "stored as typed";

    QStringList projects;
    for (const QVariant &entry : links.projects())
        projects.append(entry.value<MenuChoice>().label);
    EXPECT_EQ(projects, QStringList { u"School"_s }) << "never the Inbox";
    EXPECT_TRUE(links.canClearProject());
    links.clearProject();
    EXPECT_EQ(links.projectLabel(), u"Project"_s);
}
