#include "core/models/habit.h"
#include "core/services/habits/habitmetrics.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QQuickItem *rightmost(QQuickWindow *window, const QString &objectName)
{
    const QList<QQuickItem *> items = SceneItems::allVisible(
        window->contentItem(), [&objectName](const QQuickItem &item) { return item.objectName() == objectName; });
    QQuickItem *found = nullptr;
    for (QQuickItem *item : std::as_const(items)) {
        if (!found || item->mapToScene({}).x() > found->mapToScene({}).x())
            found = item;
    }
    return found;
}

// The seeded habit's row in the real window: a click on today's dot checks in, the streak line
// follows, and an Alt-click takes the check-in back.
TEST(HabitsViewTest, TodaysDotChecksInAndAltClickTakesItBack)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    fixture.appState.setSection(AppSection::Habits);
    WindowFixture::settle();
    const QList<Habit *> habits = fixture.container->mainContext().fetch<Habit>().valueOr({});
    ASSERT_EQ(habits.size(), 1);
    Habit *habit = habits.first();

    QQuickItem *today = rightmost(window, u"dayDot"_s);
    ASSERT_NE(today, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, SceneItems::centreOf(today));
    WindowFixture::settle();

    EXPECT_EQ(HabitMetrics::checkInCount(*habit, fixture.clock.now()), 1);
    QQuickItem *streak = rightmost(window, u"streakText"_s);
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->property("text").toString(), u"1 day"_s);

    QTest::mouseClick(window, Qt::LeftButton, Qt::AltModifier, SceneItems::centreOf(rightmost(window, u"dayDot"_s)));
    WindowFixture::settle();

    EXPECT_TRUE(habit->checkInDays().isEmpty());
    EXPECT_EQ(rightmost(window, u"streakText"_s)->property("text").toString(), u"No streak"_s);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
} // namespace
