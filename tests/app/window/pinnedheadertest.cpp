#include "core/models/activityevent.h"
#include "core/services/shell/appstate.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/taskbuilder.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
const QString longTitle = u"Breakfast wherever I am, then the long walk"_s;

// The part of `area` where the window differs from itself drawn whole again: what a frame left
// over from an earlier one. A new size has the whole window drawn again, and back at its own
// size it is the same picture.
QRect stalePixels(QQuickWindow *window, const QRect &area)
{
    const QImage shown = window->grabWindow().copy(area);
    const QSize size = window->size();
    window->resize(size + QSize(0, 1));
    WindowFixture::settle();
    window->resize(size);
    WindowFixture::settle();
    const QImage whole = window->grabWindow().copy(area);
    QRect stale;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != whole.pixel(x, y))
                stale |= QRect(area.topLeft() + QPoint(x, y), QSize(1, 1));
        }
    }
    return stale;
}

// The list's row that shows `title`: the delegate, a child of the list's content.
QQuickItem *rowShowing(QQuickItem *list, const QString &title)
{
    QQuickItem *text = SceneItems::firstVisible(
        list, [&title](const QQuickItem &item) { return item.property("text").toString() == title; });
    const auto *content = list->property("contentItem").value<QQuickItem *>();
    while (text && text->parentItem() != content)
        text = text->parentItem();
    return text;
}

// The lists that pin the day at their top over their rows: the calendar's agenda and the activity
// feed. A row scrolled wholly under the pinned day leaves nothing where it was. The software
// renderer, which draws the window offscreen and on hosts without a graphics card, repaints only
// what changed, and it forgot where a row was once an opaque item hid it: the row stayed drawn
// there, over the rows scrolled into its place.
TEST(PinnedHeaderTest, ARowScrolledUnderThePinnedDayLeavesNothingBehind)
{
    struct Case {
        const char *list;
        // Lists short rows over two weeks and a row of the long title a few days in, and shows them.
        std::function<void(WindowFixture &)> show;
    };
    const Case cases[] = {
        { "agendaList",
          [](WindowFixture &f) {
              ModelContext &context = f.container->mainContext();
              for (int days = 1; days < 15; ++days) {
                  TaskBuilder(context).titled(u"Errand"_s).due(f.calendar.at(2026, 3, 11 + days, 9), true).build();
                  TaskBuilder(context).titled(u"Call"_s).due(f.calendar.at(2026, 3, 11 + days, 18), true).build();
              }
              TaskBuilder(context).titled(longTitle).due(f.calendar.at(2026, 3, 14, 8), true).build();
              f.appState.setCalendarAnchor(f.clock.now());
              f.appState.setCalendarMode(CalendarMode::Agenda);
              f.appState.setSection(AppSection::Calendar);
          } },
        { "activityFeed",
          [](WindowFixture &f) {
              ModelContext &context = f.container->mainContext();
              const auto entry = [&](const QString &title, int daysAgo, int hour) {
                  auto *event = context.insert(new ActivityEvent(u"task"_s, std::nullopt, title, u"edited"_s));
                  event->setCreatedAt(f.calendar.at(2026, 3, 11 - daysAgo, hour));
              };
              for (int days = 0; days < 14; ++days) {
                  entry(u"Errand"_s, days, 9);
                  entry(u"Call"_s, days, 8);
              }
              entry(longTitle, 3, 10);
              f.appState.setActivityPresented(true);
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        QmlWarningCapture warnings;
        WindowFixture fixture;
        // Nothing slides in: the two pictures compared differ only where a frame left something.
        fixture.theme.setReduceMotion(true);
        QQuickWindow *window = fixture.openWindow();
        ASSERT_NE(window, nullptr) << warnings.report();
        ASSERT_EQ(window->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        window->resize(1280, 860);
        c.show(fixture);
        WindowFixture::settle();
        QQuickItem *list = SceneItems::visibleNamed(window->contentItem(), QString::fromLatin1(c.list));
        ASSERT_NE(list, nullptr);
        QQuickItem *row = rowShowing(list, longTitle);
        ASSERT_NE(row, nullptr);
        const QRect listArea = SceneItems::sceneRectOf(list).toAlignedRect();
        ASSERT_GT(SceneItems::sceneRectOf(row).top(), listArea.top() + 200) << "the row starts too near the top";

        // The row's first line goes under the day pinned at the top, the row's own day.
        list->setProperty("contentY", row->y());
        WindowFixture::settle();

        const QRect stale = stalePixels(window, listArea);
        EXPECT_TRUE(stale.isNull()) << "pixels left over from before the scroll from (" << stale.x() << ", "
                                    << stale.y() << "), " << stale.width() << " by " << stale.height();
        EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
    }
}
} // namespace
