#include "app/window/mainwindows.h"
#include "core/services/shell/appstate.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Lists whose rows take the keys themselves have no current row: a current row's unseen highlight
// glides to the row's size at 400 px/s each time the list is laid out, which keeps the window
// drawing for a second or more after it looks still. Neither a new width nor the arrows make one.
TEST(PlainListViewTest, ListsWhoseRowsTakeTheKeysHaveNoCurrentRowToAnimate)
{
    struct Case {
        const char *list;
        std::function<void(WindowFixture &)> show;
    };
    const Case cases[] = {
        { "habitList", [](WindowFixture &f) { f.appState.setSection(AppSection::Habits); } },
        { "activityFeed", [](WindowFixture &f) { f.appState.setActivityPresented(true); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        QmlWarningCapture capture;
        WindowFixture fixture;
        fixture.seedHabits();
        QQuickWindow *window = fixture.openWindow();
        ASSERT_NE(window, nullptr) << capture.report();
        c.show(fixture);
        WindowFixture::settle();

        QQuickItem *list = SceneItems::visibleNamed(window->contentItem(), QString::fromLatin1(c.list));
        ASSERT_NE(list, nullptr);
        EXPECT_GT(list->property("count").toInt(), 0);
        EXPECT_EQ(list->property("currentIndex").toInt(), -1);
        EXPECT_EQ(list->property("highlightItem").value<QQuickItem *>(), nullptr);

        window->resize(window->size() - QSize(120, 0));
        list->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Down);
        WindowFixture::settle();
        EXPECT_EQ(list->property("highlightItem").value<QQuickItem *>(), nullptr);
        EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
    }
}
} // namespace
