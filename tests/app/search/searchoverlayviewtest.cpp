/*
 * Runs the search overlay in the fixture's real window and drives it with key presses and a mouse
 * click. Input goes to the window and reaches the search field only through keyboard focus, so the
 * focus itself is part of what is checked. Outcomes are read back from the fixture's app state and
 * from the visible items, after letting the window settle following input. Each test also expects
 * that no QML warning was captured along the way.
 */
#include "core/models/taskitem.h"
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
// QTest types into widgets only; a window gets its keys one by one.
void typeText(QQuickWindow *window, const QString &text)
{
    // Characters outside Latin-1 turn into 0 here, so the text must stay within that set.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// The overlay in the real window, driven from the keyboard alone: typing finds two tasks, Down
// moves to the second and Return opens it in the Tasks section.
TEST(SearchOverlayViewTest, TypeArrowDownAndReturnOpenTheSecondResult)
{
    // Created before the fixture, so that warnings raised while the window is loading are captured
    // as well.
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    // Starts outside Tasks, so that the section checked at the end shows that Return moved it.
    fixture.appState.setSection(AppSection::Matrix);
    fixture.appState.setSearchPresented(true);
    WindowFixture::settle();

    QQuickItem *field = SceneItems::visibleNamed(window->contentItem(), u"searchField"_s);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasActiveFocus());
    typeText(window, u"the"_s);
    WindowFixture::settle();
    EXPECT_EQ(SceneItems::allVisible(window->contentItem(),
                                     [](const QQuickItem &item) { return item.objectName() == u"searchResultRow"; })
                  .size(),
              2);

    // The first result is selected as soon as results appear, so a single Down reaches the second.
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();

    EXPECT_FALSE(fixture.appState.searchPresented());
    EXPECT_EQ(fixture.appState.section(), AppSection::Tasks);
    // With no task selected the lookup uses a null id, and the assertion below then reports the
    // missing task.
    TaskItem *opened =
        fixture.container->mainContext().find<TaskItem>(fixture.appState.selectedTaskID().value_or(QUuid()));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->title(), u"Draft the quarterly report"_s);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

TEST(SearchOverlayViewTest, EscapeClearsThenClosesAndTheBackdropCloses)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    fixture.appState.setSearchPresented(true);
    WindowFixture::settle();

    typeText(window, u"bread"_s);
    // The field holds text, so this Escape only clears it; the next one, with the field empty,
    // closes the overlay.
    QTest::keyClick(window, Qt::Key_Escape);
    WindowFixture::settle();
    EXPECT_TRUE(fixture.appState.searchPresented());
    EXPECT_EQ(SceneItems::visibleNamed(window->contentItem(), u"searchField"_s)->property("text").toString(),
              QString());
    QTest::keyClick(window, Qt::Key_Escape);
    WindowFixture::settle();
    EXPECT_FALSE(fixture.appState.searchPresented());

    fixture.appState.setSearchPresented(true);
    WindowFixture::settle();
    // Lands 20 pixels in from the left and bottom edges, on the backdrop: in a window 800 high
    // that is the point (20, 780).
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(20, window->height() - 20));
    WindowFixture::settle();
    EXPECT_FALSE(fixture.appState.searchPresented());
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
} // namespace
