#include "app/habits/habiteditcontroller.h"
#include "app/habits/habitssection.h"
#include "app/onboarding/onboardingcontroller.h"
#include "app/settings/settingstab.h"
#include "app/tray/traypanelwindow.h"
#include "app/window/mainwindows.h"
#include "core/models/appsection.h"
#include "core/models/calendarmode.h"
#include "core/models/habit.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "core/models/taskviewmodes.h"
#include "platform/calendar.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/calendarscene.h"
#include "tests/app/support/orcaspeech.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/screenreader.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/eventloopwait.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/taskbuilder.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// The window under X with a screen reader's bus and a client that listens as a reader does, which
// scripts/screen-reader-session.sh starts around the test program: Qt's bridge only then asks the
// items about themselves as they change, so offscreen runs never meet what goes wrong there.
class ScreenReaderSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QUORVALE_SCREEN_READER_SESSION"))
            GTEST_SKIP() << "runs inside scripts/screen-reader-session.sh";
        ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s);
        window = fixture.openWindow();
        ASSERT_NE(window, nullptr) << warnings.report();
        window->requestActivate();
        // As generous as the presses below: the sessions start beside the rest of the test run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, 20000));
        // The bridge turns accessibility on once it has found the reader's bus.
        ASSERT_TRUE(waitInEventLoop([] { return QAccessible::isActive(); }, 20s));
    }

    // Presses the key and waits for what it does: with a reader listening, Qt's bridge hands each
    // key to the reader first and delivers it once the reader has let it pass.
    [[nodiscard]] bool press(Qt::Key key, Qt::KeyboardModifiers modifiers, const std::function<bool()> &done)
    {
        QTest::keyClick(window, key, modifiers);
        // Generous for a loaded machine: the wait ends as soon as the key has done its work.
        const bool arrived = waitInEventLoop(done, 20s);
        WindowFixture::settle();
        return arrived;
    }

    // Whether the keys are inside the popup.
    [[nodiscard]] bool keysInPopup(const QObject *popup) const
    {
        const auto *content = popup->property("contentItem").value<QQuickItem *>();
        const QQuickItem *shown = content ? content->parentItem() : nullptr;
        for (const QQuickItem *item = window->activeFocusItem(); item; item = item->parentItem()) {
            if (item == shown)
                return true;
        }
        return false;
    }

    // Starts the first run and waits for its sheet to take the keys: the flow that leads it, or
    // none when the sheet never came.
    [[nodiscard]] OnboardingController *firstRunWithTheKeys()
    {
        fixture.settings.setHasOnboarded(false);
        QObject *host = window->findChild<QObject *>(u"onboardingHost"_s);
        if (host == nullptr
            || !waitInEventLoop([host] { return host->property("item").value<QObject *>() != nullptr; }, 20s))
            return nullptr;
        const QObject *sheet = host->property("item").value<QObject *>();
        if (!waitInEventLoop([&] { return keysInPopup(sheet); }, 20s))
            return nullptr;
        return window->findChild<OnboardingController *>();
    }

    // Whether the keys are on the named item or inside it.
    [[nodiscard]] bool keysInside(const QString &name) const
    {
        for (const QQuickItem *item = window->activeFocusItem(); item; item = item->parentItem()) {
            if (item->objectName() == name)
                return true;
        }
        return false;
    }

    // Shows another window with the keys, then brings this one forward again, as a user coming
    // back to it does; false when either never got the keys.
    [[nodiscard]] bool comeForwardFromAnotherWindow()
    {
        QQuickWindow other;
        other.resize(200, 100);
        other.show();
        other.requestActivate();
        if (!QTest::qWaitForWindowActive(&other, 20000))
            return false;
        window->requestActivate();
        const bool active = QTest::qWaitForWindowActive(window, 20000);
        WindowFixture::settle();
        return active;
    }

    // Today with one task, the rest in the trash.
    void leaveOneTaskForToday()
    {
        ModelContext &context = fixture.container->mainContext();
        for (TaskItem *task : context.fetch<TaskItem>().valueOr({}))
            task->setIsInTrash(true);
        TaskBuilder(context).titled(u"Water the plants"_s).due(fixture.clock.now()).build();
    }

    // Shows the sidebar's item and puts the keys on its task list.
    [[nodiscard]] bool keysOnTaskList(const SidebarItem &item)
    {
        fixture.appState.setSidebarSelection(item);
        WindowFixture::settle();
        QQuickItem *list = SceneItems::visibleNamed(window->contentItem(), u"taskList"_s);
        if (list == nullptr)
            return false;
        list->forceActiveFocus(Qt::TabFocusReason);
        return true;
    }

    // Shows the calendar's Month by its shortcut and puts the keys on the mode picker.
    [[nodiscard]] bool keysOnCalendarModePicker()
    {
        fixture.appState.setCalendarMode(CalendarMode::Month);
        if (!press(Qt::Key_2, Qt::ControlModifier, [&] { return fixture.appState.section() == AppSection::Calendar; }))
            return false;
        QQuickItem *picker = SceneItems::visibleNamed(window->contentItem(), u"calendarModePicker"_s);
        if (picker == nullptr)
            return false;
        picker->forceActiveFocus(Qt::TabFocusReason);
        return true;
    }

    QmlWarningCapture warnings;
    WindowFixture fixture;
    QQuickWindow *window = nullptr;
};

// A reader on, the user walks each section by its shortcut and, from each, the settings rail
// down to its last tab and back up, over and over: each tab its loader lets go takes its closed
// dialogs with it, and each step asks the bridge about what was shown and what went. Then the
// window closes with all it built.
TEST_F(ScreenReaderSessionTest, WalkingEverySectionAndSettingsTabBothWaysKeepsTheWindow)
{
    constexpr int rounds = 3;
    // Each shortcut changes the section, so that its effect shows when its key has arrived.
    const std::pair<Qt::Key, AppSection> sections[] = {
        { Qt::Key_2, AppSection::Calendar }, { Qt::Key_3, AppSection::Matrix }, { Qt::Key_4, AppSection::Pomodoro },
        { Qt::Key_5, AppSection::Habits },   { Qt::Key_1, AppSection::Tasks },
    };
    const auto tabShown = [this] { return SettingsTabs::resolve(fixture.appState.settingsTab()); };
    const auto last = static_cast<int>(SettingsTabs::all.size()) - 1;
    for (int round = 0; round < rounds; ++round) {
        for (const auto &[key, section] : sections) {
            SCOPED_TRACE(u"round %1, %2"_s.arg(round + 1).arg(AppSections::title(section)).toStdString());
            const AppSection wanted = section;
            ASSERT_TRUE(press(key, Qt::ControlModifier, [&] { return fixture.appState.section() == wanted; }));

            // The rail takes the keys once the sheet has come in; each walk leaves it on the first tab.
            ASSERT_TRUE(press(Qt::Key_Comma, Qt::ControlModifier, [&] { return keysInside(u"settingsRail"_s); }));
            ASSERT_EQ(tabShown(), SettingsTabs::all.front());
            for (int at = 1; at <= last; ++at)
                ASSERT_TRUE(press(Qt::Key_Down, {}, [&] { return tabShown() == SettingsTabs::all.at(at); })) << at;
            for (int at = last - 1; at >= 0; --at)
                ASSERT_TRUE(press(Qt::Key_Up, {}, [&] { return tabShown() == SettingsTabs::all.at(at); })) << at;
            ASSERT_TRUE(press(Qt::Key_Escape, {}, [this] { return !fixture.appState.settingsPresented(); }));
        }
    }
}

// An arrow in a segmented tab list is heard as the new tab alone: the old tab, whose change the
// reader was told of first while it still had the keys, was read again before the new one.
TEST_F(ScreenReaderSessionTest, AnArrowInATabListIsHeardAsTheNewTabAlone)
{
    ASSERT_TRUE(keysOnCalendarModePicker());
    WindowFixture::settle();
    ScreenReader::EventListener reader;
    const std::tuple<Qt::Key, CalendarMode, QString> presses[] = {
        { Qt::Key_Right, CalendarMode::Week, u"Week"_s },
        { Qt::Key_Right, CalendarMode::Day, u"Day"_s },
        { Qt::Key_Left, CalendarMode::Week, u"Week"_s },
    };
    for (const auto &[key, mode, tab] : presses) {
        SCOPED_TRACE(tab.toStdString());
        const CalendarMode wanted = mode;
        ASSERT_TRUE(press(key, Qt::NoModifier, [&] { return fixture.appState.calendarMode() == wanted; }));
        EXPECT_EQ(reader.spoken(), QStringList { tab + u", selected"_s });
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The keys coming back to Settings from a dialog or a menu of its own make a reader present the
// sheet again, with every text that labels nothing: a row's help, a section's footer and an
// account's last sync are read with the control they explain instead, and a note that explains
// none is a paragraph of the page, so coming back to any page says the sheet's name alone. Each
// of those texts is still heard in the page.
TEST_F(ScreenReaderSessionTest, ComingBackToSettingsFromItsOwnDialogReadsNoPageAgain)
{
    ASSERT_TRUE(press(Qt::Key_Comma, Qt::ControlModifier, [&] { return keysInside(u"settingsRail"_s); }));
    auto *sheet = window->findChild<QObject *>(u"settingsSheet"_s);
    ASSERT_NE(sheet, nullptr);
    auto *content = sheet->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    QQuickItem *sheetItem = content->parentItem();
    const QStringList notes { u"sectionFooter"_s, u"accountStatus"_s, u"inviteSubtitle"_s, u"aboutNotice"_s };
    for (const SettingsTab tab : SettingsTabs::all) {
        SCOPED_TRACE(SettingsTabs::toString(tab).toStdString());
        fixture.appState.setSettingsTab(SettingsTabs::toString(tab));
        WindowFixture::settle();
        const QStringList read = ScreenReader::textsReadOnEntering(sheetItem);
        EXPECT_TRUE(read.isEmpty()) << read.join(u" | "_s).toStdString();

        QStringList heard;
        for (QAccessibleInterface *node : ScreenReader::nodesUnder(sheetItem)) {
            if (node->state().invisible)
                continue;
            heard << node->text(QAccessible::Name) << node->text(QAccessible::Description);
            // A reader stops on a text without words as on an empty label.
            if (node->role() == QAccessible::StaticText) {
                EXPECT_FALSE(node->text(QAccessible::Name).isEmpty()) << heard.join(u" | "_s).toStdString();
            }
        }
        const QString page = heard.join(u'\n');
        const QList<QQuickItem *> shown = SceneItems::allVisible(
            sheetItem, [&notes](const QQuickItem &item) { return notes.contains(item.objectName()); });
        for (const QQuickItem *note : shown) {
            const QString text = note->property("text").toString();
            EXPECT_TRUE(page.contains(text)) << text.toStdString();
        }
    }

    // A dialog of the Data tab, closed by its keys: they come back into the sheet, which a
    // reader names again, and only names.
    fixture.appState.setSettingsTab(SettingsTabs::toString(SettingsTab::Data));
    WindowFixture::settle();
    QObject *erase = window->findChild<QObject *>(u"deleteConfirmSheet"_s);
    ASSERT_NE(erase, nullptr);
    ScreenReader::EventListener reader;
    QMetaObject::invokeMethod(erase, "open");
    ASSERT_TRUE(waitInEventLoop([&] { return keysInPopup(erase); }, 20s));
    (void)reader.spoken();
    ASSERT_TRUE(press(Qt::Key_Escape, {}, [&] { return keysInPopup(sheet); }));
    const QStringList said = reader.spoken();
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.front(), u"Settings"_s) << said.join(u" | "_s).toStdString();
}

// The first run read to its end: the use cases' line and the summary are each heard once, as
// their step appears, though the keys stay in the sheet. Return picks the focused
// use case, so the keys come to Continue by Tab, where it is heard, and stay on it as it becomes
// the last step's button.
TEST_F(ScreenReaderSessionTest, TheFirstRunsSummaryIsHeardOnce)
{
    ScreenReader::EventListener reader;
    OnboardingController *flow = firstRunWithTheKeys();
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(press(Qt::Key_Return, {}, [flow] { return flow->step() == 1; }));
    ASSERT_TRUE(press(Qt::Key_Space, {}, [flow] { return !flow->selection().isEmpty(); }));
    ASSERT_TRUE(press(Qt::Key_Backtab, {}, [this] { return keysInside(u"onboardingPrimaryButton"_s); }));
    const QString continueTitle = flow->primaryTitle();
    ASSERT_TRUE(press(Qt::Key_Return, {}, [flow] { return flow->step() == 2; }));
    const QStringList said = reader.spoken();
    EXPECT_EQ(said.filter(flow->useCaseIntro()).size(), 1) << said.join(u" | "_s).toStdString();
    EXPECT_EQ(said.filter(flow->summaryIntro()).size(), 1) << said.join(u" | "_s).toStdString();
    EXPECT_EQ(said.filter(continueTitle).size(), 1) << said.join(u" | "_s).toStdString();
}

// The window coming forward with the first run's sheet up is heard with no dialog beside the
// one the keys are in: the sheet was a dialog without the active state, which a reader counts
// among the window's dialogs without the keys, "1 unfocused dialog".
TEST_F(ScreenReaderSessionTest, TheWindowComingForwardWithItsSheetUpHasNoUnfocusedDialog)
{
    ASSERT_NE(firstRunWithTheKeys(), nullptr);
    ScreenReader::EventListener reader;
    ASSERT_TRUE(comeForwardFromAnotherWindow());

    const QStringList said = reader.spoken();
    const QString title = ScreenReader::nodeOf(window)->text(QAccessible::Name);
    ASSERT_FALSE(title.isEmpty());
    EXPECT_TRUE(std::ranges::any_of(said, [&title](const QString &line) { return line.startsWith(title); }))
        << said.join(u" | "_s).toStdString();
    EXPECT_TRUE(said.filter(u"unfocused"_s).isEmpty()) << said.join(u" | "_s).toStdString();
}

// A window past the first run starts with the keys in the section it shows, so a reader coming
// to it hears where they are after its name: they were nowhere, and the window's name was all.
TEST_F(ScreenReaderSessionTest, TheWindowStartsWithItsKeysInItsSection)
{
    ASSERT_TRUE(waitInEventLoop([this] { return keysInside(u"sectionHost"_s); }, 20s));
    ScreenReader::EventListener reader;
    ASSERT_TRUE(comeForwardFromAnotherWindow());

    const QString title = ScreenReader::nodeOf(window)->text(QAccessible::Name);
    const QAccessibleInterface *keys = ScreenReader::nodeOf(window->activeFocusItem());
    ASSERT_NE(keys, nullptr);
    ASSERT_FALSE(keys->text(QAccessible::Name).isEmpty());
    const QStringList said = reader.spoken();
    EXPECT_TRUE(said.contains(title)) << said.join(u" | "_s).toStdString();
    EXPECT_TRUE(said.contains(keys->text(QAccessible::Name))) << said.join(u" | "_s).toStdString();
}

// Escape in the tray panel opened from the window by its shortcut gives the keys back to the
// window, which a reader hears: with no window manager to hand them on, no window had them and
// nothing was said.
TEST_F(ScreenReaderSessionTest, EscapeInTheTrayPanelGivesTheKeysBackToTheWindow)
{
    QQuickWindow *panel = nullptr;
    ASSERT_TRUE(press(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, [&] {
        panel = fixture.windows->trayPanel().window();
        return panel != nullptr && panel->isActive();
    }));
    ScreenReader::EventListener reader;

    QTest::keyClick(panel, Qt::Key_Escape);
    ASSERT_TRUE(waitInEventLoop([&] { return !panel->isVisible() && window->isActive(); }, 20s));
    const QString title = ScreenReader::nodeOf(window)->text(QAccessible::Name);
    ASSERT_FALSE(title.isEmpty());
    QStringList heard;
    EXPECT_TRUE(waitInEventLoop([&] { return (heard += reader.spoken()).contains(title); }, 20s))
        << heard.join(u" | "_s).toStdString();
}

// Delete on the last row of Today hands the keys to what the empty view says, and a reader hears
// it after the move: the keys stayed on the hidden list, which said nothing, and Tab went on from
// the window's start.
TEST_F(ScreenReaderSessionTest, DeletingTheLastRowSaysTheViewIsEmptyAndKeepsTheKeysInPlace)
{
    leaveOneTaskForToday();
    ASSERT_TRUE(keysOnTaskList(SidebarItem::today()));
    ASSERT_TRUE(press(Qt::Key_Down, {}, [this] { return fixture.appState.hasSelectedTask(); }));
    ScreenReader::EventListener reader;

    ASSERT_TRUE(press(Qt::Key_Delete, {}, [this] { return keysInside(u"taskListEmptyState"_s); }));
    const QStringList said = reader.spoken();
    EXPECT_TRUE(said.contains(u"All done for today"_s)) << said.join(u" | "_s).toStdString();
    ASSERT_TRUE(press(Qt::Key_Backtab, {}, [this] { return keysInside(u"quickAddField"_s); }));
}

// "New Task" in the Trash, which has no quick-add field, shows the Inbox with the keys in its
// field, and a reader hears the field and then where the new task goes: the view changed under
// the keys without a word. Escape then takes the keys to the Inbox's list, heard by its name
// alone: the trashed task's row, leaving the view, had been read as selected, and the keys passed
// through the unnamed bar on their way.
TEST_F(ScreenReaderSessionTest, NewTaskFromTheTrashSaysTheKeysWentToTheInbox)
{
    TaskBuilder(fixture.container->mainContext()).titled(u"Old idea"_s).build()->setIsInTrash(true);
    ASSERT_TRUE(keysOnTaskList(SidebarItem::trash()));
    WindowFixture::settle();
    ScreenReader::EventListener reader;

    ASSERT_TRUE(press(Qt::Key_N, Qt::ControlModifier, [this] { return keysInside(u"quickAddField"_s); }));
    EXPECT_EQ(fixture.appState.sidebarSelection(), SidebarItem::inbox());
    const QAccessibleInterface *field = ScreenReader::nodeOf(window->activeFocusItem());
    ASSERT_NE(field, nullptr);
    const QString fieldName = field->text(QAccessible::Name);
    ASSERT_FALSE(fieldName.isEmpty());
    const QString where = u"New task in the Inbox"_s;
    QStringList heard;
    ASSERT_TRUE(waitInEventLoop([&] { return (heard += reader.spoken()).contains(where); }, 20s))
        << heard.join(u" | "_s).toStdString();
    // Last, so that the field's name, which a reader says as the keys arrive, does not cut it off.
    const auto named = std::ranges::find_if(heard, [&](const QString &line) { return line.startsWith(fieldName); });
    ASSERT_NE(named, heard.end()) << heard.join(u" | "_s).toStdString();
    EXPECT_LT(named - heard.begin(), heard.indexOf(where)) << heard.join(u" | "_s).toStdString();
    EXPECT_FALSE(heard.contains(u"Old idea"_s)) << heard.join(u" | "_s).toStdString();

    ASSERT_TRUE(press(Qt::Key_Escape, {}, [this] { return keysInside(u"taskList"_s); }));
    const QString list = ScreenReader::nodeOf(window->activeFocusItem())->text(QAccessible::Name);
    EXPECT_EQ(list, u"Inbox"_s);
    EXPECT_EQ(reader.spoken(), QStringList { list });
}

// Completing the selected task by its key is confirmed to a reader.
TEST_F(ScreenReaderSessionTest, CompletingATaskByItsKeyIsConfirmed)
{
    ASSERT_TRUE(keysOnTaskList(SidebarItem::all()));
    ASSERT_TRUE(press(Qt::Key_Down, {}, [this] { return fixture.appState.hasSelectedTask(); }));
    const auto *task =
        fixture.container->mainContext().find<TaskItem>(fixture.appState.selectedTaskID().value_or(QUuid()));
    ASSERT_NE(task, nullptr);
    const QString confirmation = u"Completed %1"_s.arg(task->title());
    ScreenReader::EventListener reader;

    ASSERT_TRUE(press(Qt::Key_Space, {}, [task] { return task->isCompleted(); }));
    QStringList heard;
    EXPECT_TRUE(waitInEventLoop([&] { return (heard += reader.spoken()).contains(confirmation); }, 20s))
        << heard.join(u" | "_s).toStdString();
}

// Each text field with the keys reads its text to a reader, which reads the line at the caret run
// by run of its text attributes: Qt's own node gave each character an empty run, so the line came
// out empty, and asking for the word at the end of the text hung the window. The reader's view
// over the bus holds the text and the same line.
TEST_F(ScreenReaderSessionTest, TextFieldsReadTheirTextToAReader)
{
    const QString dump = qEnvironmentVariable("QUORVALE_ACCESSIBILITY_DUMP");
    ASSERT_FALSE(dump.isEmpty());
    CalendarScene::seed(fixture);
    fixture.seedHabits();
    TaskItem *task = TaskBuilder(fixture.container->mainContext()).titled(u"Water the plants"_s).build();
    ASSERT_TRUE(fixture.container->mainContext().save().isOk());

    // Puts the keys on the named field once it shows, as Tab would.
    const auto keysOnField = [this](const QString &name) -> QQuickItem * {
        QQuickItem *field = nullptr;
        if (!waitInEventLoop([&] { return (field = SceneItems::visibleNamed(window->contentItem(), name)); }, 5s))
            return nullptr;
        field->forceActiveFocus(Qt::TabFocusReason);
        return field;
    };
    // Each opens its field's view and returns the field once the keys are in it.
    const auto miniEditor = [&]() -> QQuickItem * {
        fixture.appState.setCalendarMode(CalendarMode::Week);
        if (!press(Qt::Key_2, Qt::ControlModifier, [&] { return fixture.appState.section() == AppSection::Calendar; }))
            return nullptr;
        QQuickItem *block = nullptr;
        if (!waitInEventLoop(
                [&] {
                    return (block = SceneItems::firstVisible(window->contentItem(), [](const QQuickItem &item) {
                                return item.objectName() == u"timedBlock" && item.parentItem()
                                    && item.parentItem()->property("title").toString() == u"Quarterly report"_s;
                            }));
                },
                5s))
            return nullptr;
        SceneItems::scrollIntoView(block);
        SceneItems::click(window, block);
        return waitInEventLoop([&] { return keysInside(u"miniEditorTitle"_s); }, 20s) ? window->activeFocusItem()
                                                                                      : nullptr;
    };
    const auto taskTitle = [&]() -> QQuickItem * {
        if (!press(Qt::Key_1, Qt::ControlModifier, [&] { return fixture.appState.section() == AppSection::Tasks; }))
            return nullptr;
        fixture.appState.setSidebarSelection(SidebarItem::all());
        fixture.appState.setSelectedTaskID(task->id());
        return keysOnField(u"titleField"_s);
    };
    const auto habitName = [&]() -> QQuickItem * {
        if (!press(Qt::Key_5, Qt::ControlModifier, [&] { return fixture.appState.section() == AppSection::Habits; }))
            return nullptr;
        HabitsSection &habits = fixture.windows->habits();
        Habit *water = nullptr;
        for (Habit *habit : fixture.container->mainContext().fetch<Habit>().valueOr({})) {
            if (habit->name() == u"Drink water")
                water = habit;
        }
        if (water == nullptr)
            return nullptr;
        habits.edit(water);
        return keysOnField(u"habitNameField"_s);
    };
    const struct {
        const char *view;
        std::function<QQuickItem *()> open;
        QString name;
        QString text;
        // Whether the field is in a pop-up that Escape closes before the next opens.
        bool popup;
    } fields[] = {
        { "the mini editor", miniEditor, u"Task title"_s, u"Quarterly report"_s, true },
        { "the task detail", taskTitle, u"Title"_s, u"Water the plants"_s, false },
        { "the habit editor", habitName, u"Habit name"_s, u"Drink water"_s, true },
    };
    for (const auto &field : fields) {
        SCOPED_TRACE(field.view);
        const QString heard = field.name + u' ' + field.text;
        ScreenReader::EventListener reader;
        QQuickItem *item = field.open();
        ASSERT_NE(item, nullptr);
        QStringList said;
        EXPECT_TRUE(waitInEventLoop([&] { return (said += reader.spoken()).contains(heard); }, 20s))
            << said.join(u" | "_s).toStdString();

        // The reader's own view of the tree, over the bus; the window answers while the test waits.
        QProcess dumping;
        dumping.start(dump, { u"--showing"_s, u"--app"_s, QGuiApplication::applicationName() });
        ASSERT_TRUE(waitInEventLoop([&dumping] { return dumping.state() == QProcess::NotRunning; }, 1min));
        const QString tree = QString::fromUtf8(dumping.readAllStandardOutput());
        ASSERT_EQ(dumping.exitCode(), 0) << dumping.readAllStandardError().toStdString();
        const QStringList lines = tree.split(u'\n').filter(u"\"%1\""_s.arg(field.name)).filter(u"focused"_s);
        ASSERT_EQ(lines.size(), 1) << tree.toStdString();
        EXPECT_TRUE(lines.front().contains(u"= \"%1\" @ \"%1\""_s.arg(field.text)))
            << lines.front().trimmed().toStdString();
        if (field.popup) {
            ASSERT_TRUE(press(Qt::Key_Escape, {}, [&] { return !item->hasActiveFocus(); }));
        }
    }
}

// A section's shortcut pressed on another section's rail button takes the keys into the section
// it shows, where a reader hears them land: they stayed on the rail button, and nothing was said.
// The rail button that shows its own section keeps them, so the rail is walked on.
TEST_F(ScreenReaderSessionTest, ASectionsShortcutOnTheRailTakesTheKeysIntoTheSection)
{
    const auto railButton = [this](AppSection section) {
        return SceneItems::firstVisible(window->contentItem(), [section](const QQuickItem &item) {
            const QVariant shown = item.property("section");
            return QByteArray(item.metaObject()->className()).startsWith("RailButton") && shown.isValid()
                && shown.toInt() == int(section);
        });
    };
    QQuickItem *tasks = railButton(AppSection::Tasks);
    ASSERT_NE(tasks, nullptr);
    tasks->forceActiveFocus(Qt::TabFocusReason);
    WindowFixture::settle();
    ScreenReader::EventListener reader;

    ASSERT_TRUE(press(Qt::Key_5, Qt::ControlModifier, [this] {
        return fixture.appState.section() == AppSection::Habits && keysInside(u"sectionHost"_s);
    }));
    const QStringList said = reader.spoken();
    EXPECT_FALSE(said.isEmpty());

    QQuickItem *calendar = railButton(AppSection::Calendar);
    ASSERT_NE(calendar, nullptr);
    calendar->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(press(Qt::Key_Space, {}, [this] { return fixture.appState.section() == AppSection::Calendar; }));
    EXPECT_TRUE(calendar->hasActiveFocus());
}

// Space on a choice of the habit editor is heard as it changes, as a reader presents a toggle
// whose state changed: a weekday turns on and off; an icon or a colour is chosen,
// and stays chosen on a second press. They only changed their names, which a reader never hears.
TEST_F(ScreenReaderSessionTest, SpaceOnTheHabitEditorsChoicesIsHeardAsTheyChange)
{
    ASSERT_TRUE(
        press(Qt::Key_5, Qt::ControlModifier, [&] { return fixture.appState.section() == AppSection::Habits; }));
    QQuickItem *newHabit = nullptr;
    ASSERT_TRUE(waitInEventLoop(
        [&] { return (newHabit = SceneItems::visibleNamed(window->contentItem(), u"newHabitButton"_s)); }, 5s));
    newHabit->forceActiveFocus(Qt::TabFocusReason);
    const HabitEditController &editor = *fixture.windows->habits().editor();
    ASSERT_TRUE(press(Qt::Key_Return, {}, [&editor] { return editor.isOpen(); }));
    ScreenReader::EventListener reader;
    QStringList heard;

    const struct {
        const char *what;
        QString name;
        // What the draft holds of the choice.
        std::function<QString()> drafted;
        // Whether a press on the chosen one takes it back.
        bool toggles;
    } choices[] = {
        { "a weekday", u"habitWeekdayCell"_s, [&editor] { return editor.draft().weekdays.isEmpty() ? u""_s : u"on"_s; },
          true },
        { "an icon", u"habitIconChoice"_s, [&editor] { return editor.draft().icon; }, false },
        { "a colour", u"habitColorSwatch"_s, [&editor] { return editor.draft().colorHex; }, false },
    };
    for (const auto &c : choices) {
        SCOPED_TRACE(c.what);
        QQuickItem *choice = nullptr;
        ASSERT_TRUE(waitInEventLoop(
            [&] {
                return (choice = SceneItems::firstVisible(window->contentItem(), [&c](const QQuickItem &item) {
                            return item.objectName() == c.name && !item.property("checked").toBool();
                        }));
            },
            5s));
        choice->forceActiveFocus(Qt::TabFocusReason);
        const QAccessibleInterface *node = ScreenReader::nodeOf(choice);
        ASSERT_NE(node, nullptr);
        const QString said = node->text(QAccessible::Name);
        heard.clear();
        ASSERT_TRUE(waitInEventLoop([&] { return (heard += reader.spoken()).contains(said); }, 20s))
            << heard.join(u" | "_s).toStdString();

        const QString before = c.drafted();
        ASSERT_TRUE(press(Qt::Key_Space, {}, [&] { return c.drafted() != before; }));
        EXPECT_TRUE(node->state().checkable);
        EXPECT_TRUE(node->state().checked);
        EXPECT_TRUE(waitInEventLoop([&] { return (heard += reader.spoken()).count(said) == 2; }, 20s))
            << heard.join(u" | "_s).toStdString();

        const QString chosen = c.drafted();
        if (c.toggles) {
            ASSERT_TRUE(press(Qt::Key_Space, {}, [&] { return c.drafted() != chosen; }));
            EXPECT_FALSE(node->state().checked);
            EXPECT_TRUE(waitInEventLoop([&] { return (heard += reader.spoken()).count(said) == 3; }, 20s))
                << heard.join(u" | "_s).toStdString();
        } else {
            // Tab arrives after the Space before it.
            QTest::keyClick(window, Qt::Key_Space);
            ASSERT_TRUE(press(Qt::Key_Tab, {}, [&] { return !choice->hasActiveFocus(); }));
            EXPECT_EQ(c.drafted(), chosen);
            EXPECT_TRUE(node->state().checked);
        }
    }
}

// A chip of the week's all-day row, met alone by Tab, says its day with its name.
TEST_F(ScreenReaderSessionTest, AWeekChipSaysItsDay)
{
    CalendarScene::seed(fixture);
    fixture.appState.setCalendarMode(CalendarMode::Week);
    ASSERT_TRUE(
        press(Qt::Key_2, Qt::ControlModifier, [&] { return fixture.appState.section() == AppSection::Calendar; }));
    QQuickItem *chip = nullptr;
    ASSERT_TRUE(waitInEventLoop(
        [&] {
            return (chip = SceneItems::firstVisible(window->contentItem(), [](const QQuickItem &item) {
                        return item.property("title").toString() == u"Water the plants"
                            && item.property("task").isValid() && item.activeFocusOnTab();
                    }));
        },
        5s));
    ScreenReader::EventListener reader;
    chip->forceActiveFocus(Qt::TabFocusReason);
    const Calendar calendar = Calendar::current();
    const QString day = calendar.locale().toString(QDate(2026, 3, 12), QLocale::LongFormat);
    QStringList heard;
    EXPECT_TRUE(waitInEventLoop(
        [&] {
            heard += reader.spoken();
            return std::ranges::any_of(heard, [&day](const QString &said) {
                return said.startsWith(u"Water the plants"_s) && said.contains(day);
            });
        },
        20s))
        << heard.join(u" | "_s).toStdString();
}

// Return on an event's row of the agenda opens its popover, whose own dialog takes the keys and
// is heard: the focus named the row again, so a reader stayed on it and said nothing.
TEST_F(ScreenReaderSessionTest, AnEventsPopoverTakesTheKeysAndIsHeard)
{
    CalendarScene::seed(fixture);
    fixture.appState.setCalendarMode(CalendarMode::Agenda);
    ASSERT_TRUE(
        press(Qt::Key_2, Qt::ControlModifier, [&] { return fixture.appState.section() == AppSection::Calendar; }));
    QQuickItem *list = nullptr;
    ASSERT_TRUE(
        waitInEventLoop([&] { return (list = SceneItems::visibleNamed(window->contentItem(), u"agendaList"_s)); }, 5s));
    list->forceActiveFocus(Qt::TabFocusReason);
    const auto currentRow = [list] {
        const auto *loader = list->property("currentItem").value<QQuickItem *>();
        return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
    };
    for (int step = 0; step < 30 && !(currentRow() && currentRow()->property("isEvent").toBool()); ++step) {
        const int before = list->property("currentIndex").toInt();
        ASSERT_TRUE(
            press(Qt::Key_Down, {}, [list, before] { return list->property("currentIndex").toInt() != before; }));
    }
    QQuickItem *row = currentRow();
    ASSERT_TRUE(row && row->property("isEvent").toBool());
    const QString title = row->property("item").value<QObject *>()->property("title").toString();
    ScreenReader::EventListener reader;

    ASSERT_TRUE(press(Qt::Key_Return, {}, [this] { return keysInside(u"eventPopoverContent"_s); }));
    QStringList heard;
    EXPECT_TRUE(waitInEventLoop([&] { return !(heard += reader.spoken()).isEmpty(); }, 20s));
    EXPECT_EQ(heard, QStringList { title }) << "the one dialog, named by the event";
    const QAccessibleInterface *dialog = ScreenReader::focusedNodeUnder(window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_TRUE(dialog->text(QAccessible::Description).contains(u"Room 4"_s));

    ASSERT_TRUE(press(Qt::Key_Escape, {}, [list] { return list->hasActiveFocus(); }));
    EXPECT_EQ(currentRow(), row);
}

// Return on the detail's date button opens its popover with the keys on what it shows, and
// Escape brings them back to the button, which a reader hears again: the keys were on no node
// of the popover, so the reader never left the button and said nothing on the way back.
TEST_F(ScreenReaderSessionTest, TheDatePopoverTakesTheKeysAndEscapeIsHeardBackOnItsButton)
{
    ASSERT_TRUE(keysOnTaskList(SidebarItem::all()));
    ASSERT_TRUE(press(Qt::Key_Down, {}, [this] { return fixture.appState.hasSelectedTask(); }));
    QQuickItem *button = nullptr;
    ASSERT_TRUE(waitInEventLoop(
        [&] { return (button = SceneItems::visibleNamed(window->contentItem(), u"dateButton"_s)); }, 5s));
    button->forceActiveFocus(Qt::TabFocusReason);
    WindowFixture::settle();
    const QObject *popover = window->findChild<QObject *>(u"datePopover"_s);
    ASSERT_NE(popover, nullptr);
    const QString name = ScreenReader::nodeOf(button)->text(QAccessible::Name);
    ScreenReader::EventListener reader;

    ASSERT_TRUE(press(Qt::Key_Return, {}, [&] { return keysInPopup(popover); }));
    QStringList heard;
    EXPECT_TRUE(waitInEventLoop([&] { return !(heard += reader.spoken()).isEmpty(); }, 20s));
    EXPECT_FALSE(heard.contains(name)) << heard.join(u" | "_s).toStdString();

    // The keys start on the month, whose day under the cursor is heard by its date, and so is
    // each day the arrows move to: the month was a nameless panel of nameless days.
    const auto cursorDay = [this]() -> QString {
        QQuickItem *day = SceneItems::firstVisible(
            window->contentItem(), [](const QQuickItem &item) { return item.property("marksCursor").toBool(); });
        const QAccessibleInterface *node = day ? ScreenReader::nodeOf(day) : nullptr;
        return node ? node->text(QAccessible::Name) : QString();
    };
    const QString firstDay = cursorDay();
    ASSERT_FALSE(firstDay.isEmpty());
    EXPECT_TRUE(waitInEventLoop([&] { return (heard += reader.spoken()).contains(firstDay); }, 20s))
        << heard.join(u" | "_s).toStdString();
    ASSERT_TRUE(press(Qt::Key_Right, {}, [&] { return !cursorDay().isEmpty() && cursorDay() != firstDay; }));
    const QString nextDay = cursorDay();
    EXPECT_TRUE(waitInEventLoop([&] { return (heard += reader.spoken()).contains(nextDay); }, 20s))
        << heard.join(u" | "_s).toStdString();

    ASSERT_TRUE(press(Qt::Key_Escape, {}, [button] { return button->hasActiveFocus(); }));
    EXPECT_TRUE(waitInEventLoop([&] { return (heard += reader.spoken()).contains(name); }, 20s))
        << heard.join(u" | "_s).toStdString();
}

// The Matrix by keys alone: Return on a quadrant's row opens its editor, a dialog a reader hears
// by name with the keys on the task's title, a field with a name, Escape brings them back to the
// row, and Space on it is heard as the completion it is. The editor kept the keys on its popup,
// which a reader knows nothing of, so it said nothing either way, and Space was heard only as the
// next row.
TEST_F(ScreenReaderSessionTest, TheMatrixEditorAndACompletionByKeysAreHeard)
{
    ASSERT_TRUE(
        press(Qt::Key_3, Qt::ControlModifier, [&] { return fixture.appState.section() == AppSection::Matrix; }));
    QQuickItem *list = nullptr;
    ASSERT_TRUE(waitInEventLoop(
        [&] { return (list = SceneItems::visibleNamed(window->contentItem(), u"matrixTaskList"_s)); }, 5s));
    list->forceActiveFocus(Qt::TabFocusReason);
    QQuickItem *row = nullptr;
    ASSERT_TRUE(waitInEventLoop(
        [&] {
            return (row = SceneItems::firstVisible(window->contentItem(), [](const QQuickItem &item) {
                        return item.objectName() == u"matrixTaskRow" && item.property("focused").toBool();
                    }));
        },
        5s));
    const auto *task = row->property("object").value<TaskItem *>();
    ASSERT_NE(task, nullptr);
    const QString title = task->title();
    WindowFixture::settle();
    ScreenReader::EventListener reader;

    ASSERT_TRUE(press(Qt::Key_Return, {}, [this] { return keysInside(u"matrixEditorTitle"_s); }));
    QStringList heard;
    EXPECT_TRUE(waitInEventLoop([&] { return (heard += reader.spoken()).contains(u"Task title "_s + title); }, 20s))
        << heard.join(u" | "_s).toStdString();
    EXPECT_EQ(heard.value(0), u"Edit Task"_s) << heard.join(u" | "_s).toStdString();

    ASSERT_TRUE(press(Qt::Key_Escape, {}, [list] { return list->hasActiveFocus(); }));
    heard = {};
    EXPECT_TRUE(waitInEventLoop([&] { return (heard += reader.spoken()).contains(title); }, 20s))
        << heard.join(u" | "_s).toStdString();

    ASSERT_TRUE(press(Qt::Key_Space, {}, [task] { return task->isCompleted(); }));
    EXPECT_TRUE(waitInEventLoop([&] { return (heard += reader.spoken()).contains(u"Completed "_s + title); }, 20s))
        << heard.join(u" | "_s).toStdString();
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The same session with Orca itself listening, for what the real reader says: the listener above
// applies a reader's rules to the events, and Orca shows where its rules are not a reader's.
class OrcaSessionTest : public ScreenReaderSessionTest {
protected:
    void SetUp() override
    {
        if (const QString why = OrcaSpeech::unavailable(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ScreenReaderSessionTest::SetUp();
        // Orca first reads what the new window told it.
        ASSERT_TRUE(orca.settle());
        (void)orca.spoken();
    }

    // Presses the key once Orca has caught up, since it looks at each key first, and returns
    // what Orca said of it.
    [[nodiscard]] std::optional<QStringList> heardAfter(Qt::Key key, Qt::KeyboardModifiers modifiers,
                                                        const std::function<bool()> &done)
    {
        if (!orca.settle())
            return std::nullopt;
        (void)orca.spoken();
        if (!press(key, modifiers, done) || !orca.settle())
            return std::nullopt;
        return orca.spoken();
    }

    // Gives the keys to the item, as a click would, and returns what Orca said of it.
    [[nodiscard]] std::optional<QStringList> heardOnFocusing(QQuickItem &item)
    {
        if (!orca.settle())
            return std::nullopt;
        (void)orca.spoken();
        item.forceActiveFocus(Qt::TabFocusReason);
        if (!orca.settle())
            return std::nullopt;
        return orca.spoken();
    }

    OrcaSpeech orca;
};

// Orca says the new tab alone at each arrow.
TEST_F(OrcaSessionTest, AnArrowInATabListIsHeardAsTheNewTabAlone)
{
    ASSERT_TRUE(keysOnCalendarModePicker());
    const std::tuple<Qt::Key, CalendarMode, QString> presses[] = {
        { Qt::Key_Right, CalendarMode::Week, u"Week page tab."_s },
        { Qt::Key_Right, CalendarMode::Day, u"Day page tab."_s },
        { Qt::Key_Left, CalendarMode::Week, u"Week page tab."_s },
    };
    for (const auto &[key, mode, tab] : presses) {
        const CalendarMode wanted = mode;
        const auto heard = heardAfter(key, {}, [&] { return fixture.appState.calendarMode() == wanted; });
        ASSERT_TRUE(heard);
        EXPECT_EQ(*heard, QStringList { tab }) << said(*heard);
    }
}

// Orca reads what the emptied view says once Delete took its last row.
TEST_F(OrcaSessionTest, DeletingTheLastRowSaysTheViewIsEmpty)
{
    leaveOneTaskForToday();
    ASSERT_TRUE(keysOnTaskList(SidebarItem::today()));
    ASSERT_TRUE(heardAfter(Qt::Key_Down, {}, [this] { return fixture.appState.hasSelectedTask(); }));

    const auto heard = heardAfter(Qt::Key_Delete, {}, [this] { return keysInside(u"taskListEmptyState"_s); });
    ASSERT_TRUE(heard);
    EXPECT_TRUE(heard->join(u' ').contains(u"All done for today"_s)) << said(*heard);
}

// Orca confirms a task completed by its key.
TEST_F(OrcaSessionTest, CompletingATaskByItsKeyIsConfirmed)
{
    ASSERT_TRUE(keysOnTaskList(SidebarItem::all()));
    ASSERT_TRUE(heardAfter(Qt::Key_Down, {}, [this] { return fixture.appState.hasSelectedTask(); }));
    const auto *task =
        fixture.container->mainContext().find<TaskItem>(fixture.appState.selectedTaskID().value_or(QUuid()));
    ASSERT_NE(task, nullptr);

    const auto heard = heardAfter(Qt::Key_Space, {}, [task] { return task->isCompleted(); });
    ASSERT_TRUE(heard);
    EXPECT_TRUE(heard->join(u' ').contains(u"Completed %1"_s.arg(task->title()))) << said(*heard);
}

// The first run's summary is heard once as it appears: Orca says a notification with the dialog
// around it, and the dialog with every text in it.
TEST_F(OrcaSessionTest, TheFirstRunsSummaryIsHeardOnce)
{
    OnboardingController *flow = firstRunWithTheKeys();
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(heardAfter(Qt::Key_Return, {}, [flow] { return flow->step() == 1; }));
    ASSERT_TRUE(heardAfter(Qt::Key_Space, {}, [flow] { return !flow->selection().isEmpty(); }));
    ASSERT_TRUE(heardAfter(Qt::Key_Backtab, {}, [this] { return keysInside(u"onboardingPrimaryButton"_s); }));

    const auto heard = heardAfter(Qt::Key_Return, {}, [flow] { return flow->step() == 2; });
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->join(u' ').count(flow->summaryIntro()), 1) << said(*heard);
}

// Orca hears that a blocked task is blocked as the keys come to its row, the board by name as
// the keys come to it (it was a nameless panel), and New Task from the Trash as the field it
// opens (it did nothing there).
TEST_F(OrcaSessionTest, ABlockedTasksRowAndTheBoardSayWhatTheyAre)
{
    // These two tasks alone, so that the keys reach the blocked one in a press or two: Orca asks
    // the window about every row the keys pass and every card the board builds.
    ModelContext &context = fixture.container->mainContext();
    for (TaskItem *task : context.fetch<TaskItem>().valueOr({}))
        context.remove(task);
    TaskItem *first = TaskBuilder(context).titled(u"Sign the lease"_s).build();
    TaskItem *blocked = TaskBuilder(context).titled(u"Move the boxes in"_s).build();
    blocked->setDependencyIDs({ first->id() });
    ASSERT_TRUE(context.save().isOk());
    ASSERT_TRUE(keysOnTaskList(SidebarItem::all()));
    const auto onBlocked = [&] { return fixture.appState.selectedTaskID() == blocked->id(); };
    std::optional<QStringList> heard;
    for (int step = 0; step < 12 && !onBlocked(); ++step) {
        const std::optional<QUuid> before = fixture.appState.selectedTaskID();
        heard = heardAfter(Qt::Key_Down, {}, [&] { return fixture.appState.selectedTaskID() != before; });
        ASSERT_TRUE(heard);
    }
    ASSERT_TRUE(onBlocked());
    EXPECT_TRUE(heard->join(u' ').contains(u"Blocked by 1 task"_s)) << said(*heard);

    fixture.settings.setViewLayout(TaskViewLayout::Board, SidebarItem::all().id());
    QQuickItem *board = nullptr;
    ASSERT_TRUE(
        waitInEventLoop([&] { return (board = SceneItems::visibleNamed(window->contentItem(), u"taskBoard"_s)); }, 5s));
    heard = heardOnFocusing(*board);
    ASSERT_TRUE(heard);
    EXPECT_TRUE(heard->join(u' ').contains(u"Board."_s)) << said(*heard);

    // The Trash has no quick-add bar: a new task is asked for where there is one.
    fixture.appState.setSidebarSelection(SidebarItem::trash());
    WindowFixture::settle();
    heard = heardAfter(Qt::Key_N, Qt::ControlModifier, [this] { return keysInside(u"quickAddField"_s); });
    ASSERT_TRUE(heard);
    EXPECT_TRUE(heard->join(u' ').contains(u"Add task"_s)) << said(*heard);
}
} // namespace
