#include "habit.h"
#include "habitmetrics.h"
#include "modelcontext.h"
#include "qmlwarningcapture.h"
#include "windowfixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Views own their delegates without being their QObject parent, so the search walks the items.
void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (item->objectName() == objectName && item->isVisible())
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, objectName, found);
}

QQuickItem *rightmost(QQuickWindow *window, const QString &objectName)
{
    QList<QQuickItem *> items;
    collect(window->contentItem(), objectName, items);
    QQuickItem *found = nullptr;
    for (QQuickItem *item : std::as_const(items)) {
        if (!found || item->mapToScene({}).x() > found->mapToScene({}).x())
            found = item;
    }
    return found;
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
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
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(today));
    WindowFixture::settle();

    EXPECT_EQ(HabitMetrics::checkInCount(*habit, fixture.clock.now()), 1);
    QQuickItem *streak = rightmost(window, u"streakText"_s);
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->property("text").toString(), u"1 day"_s);

    QTest::mouseClick(window, Qt::LeftButton, Qt::AltModifier, centreOf(rightmost(window, u"dayDot"_s)));
    WindowFixture::settle();

    EXPECT_TRUE(habit->checkInDays().isEmpty());
    EXPECT_EQ(rightmost(window, u"streakText"_s)->property("text").toString(), u"No streak"_s);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
} // namespace
