#include "detailscene.h"
#include "memorynotificationcenter.h"
#include "modelcontext.h"
#include "qmlwarningcapture.h"
#include "serviceslot.h"
#include "tag.h"
#include "taskitem.h"
#include "widgetsnapshotbuilder.h"
#include "windowfixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The window with a task selected in the detail panel, driven with the mouse and keyboard.
class DetailPopoversTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fixture.theme.setReduceMotion(true);
        m_window = m_fixture.openWindow();
        ASSERT_NE(m_window, nullptr);
        m_task = DetailScene::simpleTask(context());
        m_fixture.appState.setSelectedTaskID(m_task->id());
        WindowFixture::settle();
        ASSERT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
    }

    [[nodiscard]] ModelContext &context() const { return m_fixture.container->mainContext(); }

    // Searches the visual tree, which also holds the items that repeaters and popups make.
    static QQuickItem *find(QQuickItem *root, const QString &name)
    {
        if (root->objectName() == name)
            return root;
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *found = find(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem *item(const QString &name)
    {
        QQuickItem *found = find(m_window->contentItem(), name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        ASSERT_NE(target, nullptr);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
        WindowFixture::settle();
    }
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
    bool isOpen(const QString &popupName)
    {
        const QObject *popup = m_window->findChild<QObject *>(popupName);
        return popup && popup->property("opened").toBool();
    }

    QmlWarningCapture m_warnings;
    // What edits in the panel reach beyond the store: reminders, the widget refresh and the outbox.
    MemoryNotificationCenter m_notifications;
    ScopedInstallation<NotificationCenter *> m_notificationsInstallation { &NotificationCenter::setCurrent,
                                                                           &m_notifications };
    WidgetSnapshotBuilder m_widgets { std::chrono::milliseconds(10) };
    ScopedInstallation<WidgetSnapshotBuilder *> m_widgetsInstallation { &WidgetSnapshotBuilder::setShared, &m_widgets };
    WindowFixture m_fixture;
    ScopedInstallation<SyncEngine *> m_engineInstallation { &SyncEngine::setShared, &m_fixture.syncEngine };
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
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    ASSERT_TRUE(m_task->dueDate().has_value());
    EXPECT_EQ(m_fixture.calendar.calendar().dateOf(*m_task->dueDate()), QDate(2026, 3, 12));
    EXPECT_FALSE(m_task->hasDueTime());

    click(u"reminder3600"_s);
    EXPECT_EQ(m_task->reminderOffsets(), QList<double> { 3600 });

    click(u"clearDateButton"_s);
    EXPECT_FALSE(m_task->dueDate().has_value());
    EXPECT_TRUE(m_task->reminderOffsets().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !isOpen(u"datePopover"_s); }, 2000));
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}

TEST_F(DetailPopoversTest, TheTagsPopoverCreatesAndAttachesATypedTag)
{
    click(u"addTagButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return isOpen(u"tagsPopover"_s); }, 2000));

    QQuickItem *field = item(u"newTagField"_s);
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    type(u" garden "_s);
    press(Qt::Key_Return);

    ASSERT_EQ(m_task->tags().size(), 1);
    EXPECT_EQ(m_task->tags().first()->name(), u"garden"_s);
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}

TEST_F(DetailPopoversTest, TheDependencyPickerAddsTheTaskFoundBySearch)
{
    const QList<TaskItem *> tasks = context().fetch<TaskItem>().valueOr({});
    const auto rent =
        std::find_if(tasks.cbegin(), tasks.cend(), [](const TaskItem *t) { return t->title() == u"Pay rent"; });
    ASSERT_NE(rent, tasks.cend());

    click(u"addBlockerButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return isOpen(u"dependencyPicker"_s); }, 2000));
    QQuickItem *search = item(u"pickerSearch"_s);
    ASSERT_NE(search, nullptr);
    search->forceActiveFocus();
    type(u"  RENT "_s);
    press(Qt::Key_Down);
    press(Qt::Key_Return);

    EXPECT_EQ(m_task->dependencyIDs(), QList<QUuid> { (*rent)->id() });
    EXPECT_TRUE(QTest::qWaitFor([this] { return !isOpen(u"dependencyPicker"_s); }, 2000));
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}
} // namespace
