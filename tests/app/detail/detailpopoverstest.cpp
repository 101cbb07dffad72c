/*
 * Runs the detail panel's popovers in a window and works them as a user would, by clicking named
 * items and pressing keys. SetUp opens the window with a simple task selected. A test then opens a
 * popover through its button, waits until it reports itself open, acts on it, and checks the task
 * in the store or the geometry on screen. Items and popups are found by object name, so a name
 * changed in the QML breaks the tests that use it. Each test ends by requiring that no QML warning
 * has turned up.
 */
#include "app/detail/taskcompletioncontroller.h"
#include "app/detail/taskdetailcontroller.h"
#include "app/window/mainwindows.h"
#include "core/models/recurrencerule.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "platform/notifications/memorynotificationcenter.h"
#include "platform/serviceslot.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/detailscene.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The window with a task selected in the detail panel, driven with the mouse and keyboard.
class DetailPopoversTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the window exists, so it already holds when the window's first items are
        // created.
        m_fixture.theme.setReduceMotion(true);
        m_window = m_fixture.openWindow();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // window without checking it again.
        ASSERT_NE(m_window, nullptr);
        m_task = DetailScene::simpleTask(context());
        m_fixture.appState.setSelectedTaskID(m_task->id());
        WindowFixture::settle();
        // Warnings from opening the window and showing the task are reported here, so one found at
        // the end of a test comes from what the test did.
        ASSERT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
    }

    [[nodiscard]] ModelContext &context() const { return m_fixture.container->mainContext(); }

    // Finds visible items only, so the contents of a popover can't be reached until it is shown. A
    // miss is recorded as a failure but still returns null, and the caller has to check before
    // using the result.
    QQuickItem *item(const QString &name)
    {
        QQuickItem *found = SceneItems::visibleNamed(m_window->contentItem(), name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // The assertion leaves this helper and not the test, which goes on after a missing target with
    // the failure recorded.
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        ASSERT_NE(target, nullptr);
        SceneItems::click(m_window, target);
    }
    // Sends one key click a character to whatever has the focus, so callers focus the field first.
    // A character outside Latin-1 turns into 0 and can't be typed this way.
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
        WindowFixture::settle();
    }
    void press(Qt::Key key)
    {
        QTest::keyClick(m_window, key);
        WindowFixture::settle();
    }
    // A popup is no visual item, so it is searched for among the window's objects and not with
    // item(). "opened" turns true once the enter transition is over and false as soon as closing
    // begins. A popup that can't be found counts as closed.
    bool isOpen(const QString &popupName)
    {
        const QObject *popup = m_window->findChild<QObject *>(popupName);
        return popup && popup->property("opened").toBool();
    }

    // The first member, so it is listening before the window fixture is built and is destroyed
    // after it.
    QmlWarningCapture m_warnings;
    // What edits in the panel reach beyond the store: reminders and the outbox; the fixture brings the widget
    // refresh.
    MemoryNotificationCenter m_notifications;
    // Has to follow the centre whose address it takes, and precedes the window fixture so that
    // this centre is already the current one when the fixture is built.
    ScopedInstallation<NotificationCenter *> m_notificationsInstallation { &NotificationCenter::setCurrent,
                                                                           &m_notifications };
    WindowFixture m_fixture;
    // Borrowed, like the task below: nothing here deletes them. A test that opens another window
    // stores it here, so that the helpers act on that one.
    QQuickWindow *m_window = nullptr;
    TaskItem *m_task = nullptr;
};

TEST_F(DetailPopoversTest, TheDatePopoverPicksADayWithTheKeyboardAndClearsIt)
{
    click(u"dateButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return isOpen(u"datePopover"_s); }, 2000));

    QQuickItem *calendar = item(u"dueCalendar"_s);
    ASSERT_NE(calendar, nullptr);
    calendar->forceActiveFocus();
    // The calendar starts from today, 11 March, so one step to the right and Return pick the 12th.
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    ASSERT_TRUE(m_task->dueDate().has_value());
    // Compared as a day in the calendar's own zone, since the stored value is an instant.
    EXPECT_EQ(m_fixture.calendar.calendar().dateOf(*m_task->dueDate()), QDate(2026, 3, 12));
    EXPECT_FALSE(m_task->hasDueTime());

    // A start date added takes today, which its field writes as every date is written.
    click(u"addStartButton"_s);
    QQuickItem *startField = item(u"startField"_s);
    ASSERT_NE(startField, nullptr);
    EXPECT_EQ(startField->property("text").toString(), u"Mar 11, 2026"_s);

    click(u"reminder3600"_s);
    EXPECT_EQ(m_task->reminderOffsets(), QList<double> { 3600 });

    // A time set with the switch steps on with the hour box's upper chevron.
    click(u"timeSwitch"_s);
    ASSERT_TRUE(m_task->hasDueTime());
    // Converted to Berlin time before the hour is read, whatever zone the stored date is expressed
    // in.
    const auto berlinHour = [this] { return m_task->dueDate()->toTimeZone(QTimeZone("Europe/Berlin")).time().hour(); };
    const int hour = berlinHour();
    QQuickItem *hourBox = item(u"hourBox"_s);
    ASSERT_NE(hourBox, nullptr);
    // The chevron is reached through the box's "up" group, whose indicator is the item drawn for
    // it.
    const auto *up = hourBox->property("up").value<QObject *>()->property("indicator").value<QQuickItem *>();
    ASSERT_NE(up, nullptr);
    SceneItems::click(m_window, up);
    // The starting hour is read and not assumed, and the remainder lets 23 step on to 0.
    EXPECT_EQ(berlinHour(), (hour + 1) % 24);

    // Clearing from the popover takes the reminder with the date and closes the popover as well.
    click(u"clearDateButton"_s);
    EXPECT_FALSE(m_task->dueDate().has_value());
    EXPECT_TRUE(m_task->reminderOffsets().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !isOpen(u"datePopover"_s); }, 2000));
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}

// The stepper goes as far as quick add reads a repeat, and no further.
TEST_F(DetailPopoversTest, TheRepeatIntervalStepsByKeyboardUpToTheLongestInterval)
{
    RecurrenceRule rule;
    // One short of the limit: the first press of Up reaches it, and the second must change
    // nothing. The press of Down then shows that the stepper still moves.
    rule.interval = RecurrenceRule::longestInterval - 1;
    m_task->setRecurrenceRule(rule);
    click(u"dateButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return isOpen(u"datePopover"_s); }, 2000));

    QQuickItem *stepper = item(u"intervalStepper"_s);
    ASSERT_NE(stepper, nullptr);
    stepper->forceActiveFocus();
    press(Qt::Key_Up);
    press(Qt::Key_Up);

    ASSERT_TRUE(m_task->recurrenceRule().has_value());
    EXPECT_EQ(m_task->recurrenceRule()->interval, RecurrenceRule::longestInterval);
    press(Qt::Key_Down);
    EXPECT_EQ(m_task->recurrenceRule()->interval, RecurrenceRule::longestInterval - 1);
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}

TEST_F(DetailPopoversTest, TheDatePopoversWeeksStartOnThePreferredWeekday)
{
    // The system's weeks start on Sunday; March 2026 begins on a Sunday.
    const struct {
        // 0 follows the system, 1 stands for Sunday and 2 for Monday. With Monday first, the grid
        // has to begin on 23 February, six days before Sunday, 1 March.
        int setting;
        QDate firstShown;
    } cases[] = { { 0, QDate(2026, 3, 1) }, { 2, QDate(2026, 2, 23) }, { 1, QDate(2026, 3, 1) } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        // Changed while the window is open. The expected first day differs from one case to the
        // next, so a grid that kept its old weeks would fail.
        m_fixture.settings.setFirstWeekday(c.setting);
        click(u"dateButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([this] { return isOpen(u"datePopover"_s); }, 2000));

        const QQuickItem *grid = item(u"monthGrid"_s);
        ASSERT_NE(grid, nullptr);
        QList<QDate> shown;
        for (const QQuickItem *day : grid->childItems()) {
            // Children without a valid date aren't day cells and are passed over.
            if (day->property("date").isValid())
                shown.append(day->property("date").toDateTime().date());
        }
        // Six full weeks of seven days.
        ASSERT_EQ(shown.size(), 42);
        EXPECT_EQ(shown.first(), c.firstShown);

        // The popover has to be closed before the next case, whose click on the date button is
        // meant to open it.
        press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !isOpen(u"datePopover"_s); }, 2000));
    }
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}

TEST_F(DetailPopoversTest, InAWindowAtItsSmallestTheDatePopoverStaysInsideAndScrollsToItsLastRow)
{
    const struct {
        const char *window;
        QRect screenArea;
    } cases[] = {
        { "the smallest size the window allows", QRect(0, 0, 1920, 1200) },
        // A 1600x1000 screen at a scale of 2, less a panel: the window's smallest is fitted to it.
        { "the smallest size on a small high-density screen", QRect(0, 16, 800, 484) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        // Has to be in place before the window is opened, because the window's smallest size is
        // fitted to this area.
        m_fixture.screenArea = c.screenArea;
        m_window = m_fixture.windows->openWindow();
        ASSERT_NE(m_window, nullptr);
        m_window->resize(m_window->minimumSize());
        WindowFixture::settle();
        ASSERT_LE(m_window->width(), c.screenArea.width());
        ASSERT_LE(m_window->height(), c.screenArea.height());
        click(u"dateButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([this] { return isOpen(u"datePopover"_s); }, 2000));

        const QObject *popover = m_window->findChild<QObject *>(u"datePopover"_s);
        // The popup itself can't be mapped to the scene, so its background item stands for its
        // outline.
        const auto *frame = popover->property("background").value<QQuickItem *>();
        ASSERT_NE(frame, nullptr);
        const QRectF window(0, 0, m_window->width(), m_window->height());
        const QRectF shown = frame->mapRectToScene(frame->boundingRect());
        EXPECT_TRUE(window.contains(shown))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        // The last row is reached by scrolling the popover to its end, and then shows whole inside it.
        QQuickItem *clear = item(u"clearDateButton"_s);
        ASSERT_NE(clear, nullptr);
        SceneItems::scrollToEnd(clear);
        // Measured after the scroll, which moves the button. It is checked against the popover's
        // frame as well as the window, because a row cut off by the popover could still lie inside
        // the window.
        const QRectF last = clear->mapRectToScene(clear->boundingRect());
        EXPECT_TRUE(shown.contains(last)) << last.y() << "+" << last.height() << " beyond " << shown.bottom();
        EXPECT_TRUE(window.contains(last));

        press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !isOpen(u"datePopover"_s); }, 2000));
    }
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}

TEST_F(DetailPopoversTest, TheTagsAndBlockerPopoversOpenAtTheirWidthInsideTheWindow)
{
    // The panel is the window's rightmost column, so a popover sized by its content alone came out
    // squeezed against the window's edge.
    const struct {
        const char16_t *button;
        const char16_t *popup;
        qreal width;
    } cases[] = { { u"addTagButton", u"tagsPopover", 230 }, { u"addBlockerButton", u"dependencyPicker", 280 } };
    // The scene's origin is the window's top left corner, so a rectangle mapped to the scene can
    // be compared with this one directly.
    const QRectF window(0, 0, m_window->width(), m_window->height());
    for (const auto &c : cases) {
        const QString popup = QString::fromUtf16(c.popup);
        SCOPED_TRACE(popup.toStdString());
        click(QString::fromUtf16(c.button));
        ASSERT_TRUE(QTest::qWaitFor([&] { return isOpen(popup); }, 2000));

        const QObject *popover = m_window->findChild<QObject *>(popup);
        const auto *content = popover->property("contentItem").value<QQuickItem *>();
        const auto *frame = popover->property("background").value<QQuickItem *>();
        ASSERT_NE(content, nullptr);
        ASSERT_NE(frame, nullptr);
        // The content and the frame must both have the full width. Content as wide as its frame
        // leaves no padding at the sides, and a squeezed popover would miss the number.
        EXPECT_EQ(content->width(), c.width);
        const QRectF shown = frame->mapRectToScene(frame->boundingRect());
        EXPECT_EQ(shown.width(), c.width);
        EXPECT_TRUE(window.contains(shown))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();

        press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !isOpen(popup); }, 2000));
    }
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}

TEST_F(DetailPopoversTest, TheTagsPopoverCreatesAndAttachesATypedTag)
{
    click(u"addTagButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return isOpen(u"tagsPopover"_s); }, 2000));

    QQuickItem *field = item(u"newTagField"_s);
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    // The blanks are typed along with the name, and the tag has to come out without them.
    type(u" garden "_s);
    press(Qt::Key_Return);

    ASSERT_EQ(m_task->tags().size(), 1);
    EXPECT_EQ(m_task->tags().constFirst()->name(), u"garden"_s);
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}

TEST_F(DetailPopoversTest, TheDependencyPickerAddsTheTaskFoundBySearch)
{
    const QList<TaskItem *> tasks = context().fetch<TaskItem>().valueOr({});
    const auto rent =
        std::find_if(tasks.cbegin(), tasks.cend(), [](const TaskItem *t) { return t->title() == u"Pay rent"; });
    // Without this task the search below would have nothing to find, and rent couldn't be
    // dereferenced.
    ASSERT_NE(rent, tasks.cend());

    click(u"addBlockerButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return isOpen(u"dependencyPicker"_s); }, 2000));
    QQuickItem *search = item(u"pickerSearch"_s);
    ASSERT_NE(search, nullptr);
    search->forceActiveFocus();
    // Typed in capitals and with blanks around it, both of which the search ignores. Down and
    // Return then choose the match without the mouse, which also closes the picker.
    type(u"  RENT "_s);
    press(Qt::Key_Down);
    press(Qt::Key_Return);

    EXPECT_EQ(m_task->dependencyIDs(), QList<QUuid> { (*rent)->id() });
    EXPECT_TRUE(QTest::qWaitFor([this] { return !isOpen(u"dependencyPicker"_s); }, 2000));
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}

TEST_F(DetailPopoversTest, TheHeaderKeepsTheWholeDateReadableInTheNarrowColumn)
{
    // A timed due date with every mark beside it, an assignee and the sharing mark.
    m_fixture.appState.setSelectedTaskID(DetailScene::richTask(context())->id());
    WindowFixture::settle();

    QQuickItem *date = item(u"dateButton"_s);
    ASSERT_NE(date, nullptr);
    // Climbs from the button to the panel by object name, so the number of layers between them
    // doesn't matter. Reaching the top without a match leaves null, which the assertion catches.
    const QQuickItem *panel = date->parentItem();
    while (panel && panel->objectName() != u"taskDetailView")
        panel = panel->parentItem();
    ASSERT_NE(panel, nullptr);
    EXPECT_LE(panel->width(), 320);
    // An item narrower than its implicit width has no room for its whole content. At or above it,
    // the date fits, here in a panel at most 320 wide.
    EXPECT_GE(date->width(), date->implicitWidth());
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}

TEST_F(DetailPopoversTest, ARefusedCompletionAsksAndCompletesAnyway)
{
    TaskItem *blocked = DetailScene::richTask(context());
    m_fixture.appState.setSelectedTaskID(blocked->id());
    WindowFixture::settle();

    // The task is held up by a blocker, so the first click must leave it open and bring up the
    // question.
    click(u"headerCheckbox"_s);
    EXPECT_FALSE(blocked->isCompleted());
    ASSERT_TRUE(QTest::qWaitFor([this] { return isOpen(u"blockedConfirmation"_s); }, 2000));

    // Accepting by name stands in for pressing the confirming button. The wait above has already
    // shown that the dialog exists.
    QMetaObject::invokeMethod(m_window->findChild<QObject *>(u"blockedConfirmation"_s), "accept");
    WindowFixture::settle();
    EXPECT_TRUE(blocked->isCompleted());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !isOpen(u"blockedConfirmation"_s); }, 2000));
    // The open question is also a flag in the completion controller, which has to be lowered when
    // the dialog closes.
    EXPECT_FALSE(m_fixture.windows->taskDetail().completion()->confirmBlockedComplete());
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}
} // namespace

// "More" sits at the window's trailing edge; its menu opens inside the window, whole.
TEST_F(DetailPopoversTest, TheMoreMenuOpensInsideTheWindow)
{
    click(u"overflowButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return isOpen(u"overflowMenu"_s); }, 2000));
    const QObject *menu = m_window->findChild<QObject *>(u"overflowMenu"_s);
    ASSERT_NE(menu, nullptr);
    // The parent of a popup's content item holds the whole popup, padding included, so its
    // rectangle is what the user sees as the menu.
    const auto *panel = menu->property("contentItem").value<QQuickItem *>()->parentItem();
    ASSERT_NE(panel, nullptr);
    const QRectF shown = SceneItems::sceneRectOf(panel);

    EXPECT_GE(shown.left(), 0);
    EXPECT_LE(shown.right(), m_window->width());
    EXPECT_LE(shown.bottom(), m_window->height());
    // A menu could also fit by being squeezed. Requiring at least its implicit width rules out
    // that its entries are cut short.
    EXPECT_GE(shown.width(), menu->property("implicitWidth").toReal());
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}
