#include "core/models/taskitem.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/screenreader.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QAccessibleInterface>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QQuickItem *matrixRowOf(QQuickWindow *window, const QString &title)
{
    return SceneItems::firstVisible(window->contentItem(), [&title](const QQuickItem &item) {
        const auto *task = item.property("object").value<TaskItem *>();
        return item.objectName() == u"matrixTaskRow" && task && task->title() == title;
    });
}

// Opens the row's menu with a right click and its "Move to Quadrant" submenu; the submenu's entry.
QQuickItem *openQuadrantMenu(QQuickWindow *window, const QQuickItem *row)
{
    QTest::mouseClick(window, Qt::RightButton, {}, SceneItems::centreOf(row));
    WindowFixture::settle();
    QQuickItem *move = SceneItems::visibleButtonShowing(window->contentItem(), u"Move to Quadrant"_s);
    if (move)
        SceneItems::click(window, move);
    return move;
}

// The main window over the seeded store, showing the matrix.
class EisenhowerViewScene : public ::testing::Test {
protected:
    EisenhowerViewScene()
    {
        window = fixture.openWindow();
        fixture.appState.setSection(AppSection::Matrix);
        WindowFixture::settle();
    }

    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = nullptr;
};

// The seeded "Buy bread" sits in quadrant IV; dragged onto quadrant III it takes its priority
// and its row moves there.
TEST_F(EisenhowerViewScene, DraggingARowOntoAnotherQuadrantMovesTheTask)
{
    ASSERT_NE(window, nullptr) << capture.report();

    QQuickItem *row = matrixRowOf(window, u"Buy bread"_s);
    QQuickItem *target = SceneItems::visibleNamed(window->contentItem(), u"matrixQuadrant-2"_s);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(target, nullptr);
    auto *task = row->property("object").value<TaskItem *>();
    ASSERT_EQ(task->priority(), 0);

    const QPoint start = SceneItems::centreOf(row);
    const QPoint end = SceneItems::centreOf(target);
    QTest::mouseMove(window, start);
    QTest::mousePress(window, Qt::LeftButton, {}, start, 500);
    for (int step = 1; step <= 12; ++step) {
        QTest::mouseMove(window, start + (end - start) * step / 12);
        WindowFixture::settle();
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, end);
    WindowFixture::settle();

    EXPECT_EQ(task->priority(), 1);
    // The quadrant's list follows the store's change set, which arrives on a later turn.
    EXPECT_TRUE(QTest::qWaitFor(
        [target, task] {
            return SceneItems::firstVisible(target,
                                            [task](const QQuickItem &item) {
                                                return item.objectName() == u"matrixTaskRow"
                                                    && item.property("object").value<TaskItem *>() == task;
                                            })
                != nullptr;
        },
        5000));
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// A click opens the editor; its Complete button completes the task and the row leaves.
TEST_F(EisenhowerViewScene, TheEditorCompletesTheTask)
{
    ASSERT_NE(window, nullptr) << capture.report();

    QQuickItem *row = matrixRowOf(window, u"Pay rent"_s);
    ASSERT_NE(row, nullptr);
    auto *task = row->property("object").value<TaskItem *>();
    SceneItems::click(window, row);
    QQuickItem *complete = SceneItems::visibleNamed(window->contentItem(), u"matrixEditorComplete"_s);
    ASSERT_NE(complete, nullptr);
    SceneItems::click(window, complete);

    EXPECT_TRUE(task->isCompleted());
    EXPECT_EQ(matrixRowOf(window, u"Pay rent"_s), nullptr);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// At the normal and a larger text size the row menu's "Move to Quadrant" entries read whole, and
// the editor shows a due time's minutes in two digits.
TEST(EisenhowerViewTest, QuadrantEntriesReadWholeAndTheEditorShowsTwoDigitMinutes)
{
    for (const double scale : { 1.0, 1.3 }) {
        SCOPED_TRACE(scale);
        QmlWarningCapture capture;
        WindowFixture fixture;
        fixture.theme.setTextScale(scale);
        QQuickWindow *window = fixture.openWindow();
        ASSERT_NE(window, nullptr) << capture.report();
        fixture.appState.setSection(AppSection::Matrix);
        WindowFixture::settle();

        QQuickItem *row = matrixRowOf(window, u"Pay rent"_s);
        ASSERT_NE(row, nullptr);
        QQuickItem *move = openQuadrantMenu(window, row);
        ASSERT_NE(move, nullptr);
        const QList<QQuickItem *> entries = SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
            return item.inherits("QQuickMenuItem") && item.property("text").toString().contains(u" \u00B7 "_s);
        });
        ASSERT_EQ(entries.size(), 4);
        for (QQuickItem *entry : entries)
            EXPECT_EQ(SceneItems::cutTexts(entry), QStringList()) << entry->property("text").toString().toStdString();
        EXPECT_EQ(SceneItems::cutTexts(move), QStringList());
        // An open menu shows its item in the overlay, the menu being that item's owner.
        for (QQuickItem *shown : SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
                 return item.parent() && item.parent()->inherits("QQuickMenu");
             }))
            QMetaObject::invokeMethod(shown->parent(), "close");
        WindowFixture::settle();

        auto *task = row->property("object").value<TaskItem *>();
        task->setDueDate(fixture.calendar.calendar().startOfDay(fixture.clock.now()).addSecs(9 * 3600));
        task->setHasDueTime(true);
        WindowFixture::settle();
        SceneItems::click(window, matrixRowOf(window, u"Pay rent"_s));
        QQuickItem *minutes = SceneItems::visibleNamed(window->contentItem(), u"minuteBox"_s);
        ASSERT_NE(minutes, nullptr);
        EXPECT_EQ(minutes->property("displayText").toString(), u"00"_s);
        EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
    }
}

// The row menu marks its entries as every task menu does: a symbol on each, and Delete as a
// destructive step; the task list's row menu is the model.
TEST_F(EisenhowerViewScene, TheRowMenuHasTheSymbolsAndTheDestructiveDeleteOfEveryTaskMenu)
{
    ASSERT_NE(window, nullptr) << capture.report();
    QQuickItem *row = matrixRowOf(window, u"Pay rent"_s);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(openQuadrantMenu(window, row), nullptr);

    const QList<QQuickItem *> entries = SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
        return item.inherits("QQuickMenuItem") && !item.property("text").toString().isEmpty();
    });
    ASSERT_EQ(entries.size(), 7) << "Open Details, Move to Quadrant, Delete and four quadrants";
    for (const QQuickItem *entry : entries) {
        SCOPED_TRACE(entry->property("text").toString().toStdString());
        const QVariant symbol = entry->property("symbol");
        const QVariant submenu = entry->property("subMenu");
        const QString shown =
            submenu.value<QObject *>() ? submenu.value<QObject *>()->property("symbol").toString() : symbol.toString();
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(entry->property("destructive").toBool(), entry->property("text").toString() == u"Delete"_s);
    }
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
} // namespace

// A quadrant's border is the separator made fainter, in light and in dark: its opacity is the
// separator's times 0.7, never 0.7 of an opaque colour.
TEST(EisenhowerViewTest, AQuadrantsBorderIsTheSeparatorMadeFainter)
{
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    fixture.appState.setSection(AppSection::Matrix);
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        SCOPED_TRACE(mode.toStdString());
        fixture.theme.setAppearanceMode(mode);
        WindowFixture::settle();
        QQuickItem *quadrant = SceneItems::visibleNamed(window->contentItem(), u"matrixQuadrant-1"_s);
        ASSERT_NE(quadrant, nullptr);
        const QColor separator = fixture.theme.separatorColor();
        ASSERT_LT(separator.alphaF(), 1.0);
        const auto border = quadrant->property("border").value<QObject *>()->property("color").value<QColor>();
        EXPECT_EQ(border.rgb(), separator.rgb());
        EXPECT_NEAR(border.alphaF(), separator.alphaF() * 0.7, 0.01);
    }
}

// A quadrant's list has no current row until the keys come in: a current row's unseen highlight
// would grow to the row's width in an animation that keeps the window drawing for over a second
// after the matrix is first shown.
TEST_F(EisenhowerViewScene, AQuadrantsListHasNoCurrentRowToAnimateBeforeTheKeysComeIn)
{
    ASSERT_NE(window, nullptr) << capture.report();
    const QList<QQuickItem *> lists = SceneItems::allVisible(
        window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"matrixTaskList"; });
    ASSERT_FALSE(lists.isEmpty());
    for (const QQuickItem *list : lists) {
        EXPECT_GT(list->property("count").toInt(), 0);
        EXPECT_EQ(list->property("currentIndex").toInt(), -1);
        EXPECT_EQ(list->property("highlightItem").value<QQuickItem *>(), nullptr);
    }
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// Each quadrant's list is one Tab stop between the add fields: the arrows move its current row,
// which a reader hears, Space completes the current task and the keys stay on the row taking its
// place, Return opens the editor, whose Escape gives the keys back, and when the last row goes
// the keys go to the quadrant's add field.
TEST_F(EisenhowerViewScene, AQuadrantsListIsOneTabStopWhoseCurrentRowTakesSpaceAndReturn)
{
    ASSERT_NE(window, nullptr) << capture.report();
    ScreenReader::start();
    ScreenReader::Listener reader(window);
    const auto inQuadrant = [this](int position, const QString &name) {
        return SceneItems::allNamed(
                   SceneItems::visibleNamed(window->contentItem(), u"matrixQuadrant-%1"_s.arg(position)), name)
            .value(0);
    };
    const auto press = [this, &reader](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window, key, modifiers);
        WindowFixture::settle();
        reader.follow();
    };
    const auto focusedTitles = [this] {
        QStringList titles;
        for (const QQuickItem *row : SceneItems::allNamed(window->contentItem(), u"matrixTaskRow"_s)) {
            if (row->isVisible() && row->property("focused").toBool())
                titles.append(row->property("title").toString());
        }
        return titles;
    };

    QQuickItem *lastList = inQuadrant(3, u"matrixTaskList"_s);
    ASSERT_NE(lastList, nullptr);
    inQuadrant(2, u"matrixAddInput"_s)->forceActiveFocus(Qt::TabFocusReason);
    WindowFixture::settle();
    (void)reader.spoken();

    press(Qt::Key_Tab);
    EXPECT_TRUE(lastList->hasActiveFocus());
    EXPECT_EQ(focusedTitles(), QStringList { u"Call the dentist"_s });
    const QString said = reader.spoken().join(u" | "_s);
    EXPECT_TRUE(said.contains(u"Call the dentist"_s)) << said.toStdString();
    press(Qt::Key_Tab);
    EXPECT_TRUE(inQuadrant(3, u"matrixAddInput"_s)->hasActiveFocus()) << "not the row's check circle";
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Down);
    EXPECT_EQ(focusedTitles(), QStringList { u"Buy bread"_s });
    EXPECT_TRUE(reader.spoken().join(u" | "_s).contains(u"Buy bread"_s));
    press(Qt::Key_Down);
    EXPECT_EQ(focusedTitles(), QStringList { u"Buy bread"_s }) << "the last row stays current";

    (void)reader.spoken();
    press(Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusedTitles() == QStringList { u"Call the dentist"_s }; }, 5000))
        << focusedTitles().join(u", "_s).toStdString();
    EXPECT_TRUE(lastList->hasActiveFocus());
    reader.follow();
    const QStringList completed = reader.spoken();
    EXPECT_TRUE(completed.contains(u"Completed Buy bread"_s)) << completed.join(u" | "_s).toStdString();
    press(Qt::Key_Space);
    QQuickItem *lastField = inQuadrant(3, u"matrixAddInput"_s);
    EXPECT_TRUE(QTest::qWaitFor([lastField] { return lastField->hasActiveFocus(); }, 5000));

    QQuickItem *firstList = inQuadrant(0, u"matrixTaskList"_s);
    firstList->forceActiveFocus(Qt::TabFocusReason);
    WindowFixture::settle();
    press(Qt::Key_Return);
    QQuickItem *complete = SceneItems::visibleNamed(window->contentItem(), u"matrixEditorComplete"_s);
    ASSERT_NE(complete, nullptr) << "Return opens the current row's editor";
    EXPECT_FALSE(firstList->hasActiveFocus());
    const QQuickItem *title = SceneItems::visibleNamed(window->contentItem(), u"matrixEditorTitle"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->hasActiveFocus()) << "the editor takes the keys on the task's title";
    press(Qt::Key_Escape);
    EXPECT_EQ(SceneItems::visibleNamed(window->contentItem(), u"matrixEditorComplete"_s), nullptr);
    EXPECT_TRUE(firstList->hasActiveFocus());
    EXPECT_EQ(focusedTitles(), QStringList { u"Pay rent"_s });
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// A row builds its editor and its menu when they first open, not when it is shown: a quadrant
// of many rows would otherwise build a popup pair for each.
TEST(EisenhowerViewTest, ARowBuildsItsEditorAndMenuOnlyWhenOpened)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    fixture.appState.setSection(AppSection::Matrix);
    WindowFixture::settle();
    QObject *view = window->findChild<QObject *>(u"eisenhowerView"_s);
    ASSERT_NE(view, nullptr);
    // The popups the view's loaders have built: a loaded popup is owned by its loader, not by
    // the row it shows under.
    const auto builtPopups = [view](const QString &name) {
        return SceneItems::allVisible(qobject_cast<QQuickItem *>(view),
                                      [&name](const QQuickItem &item) {
                                          const auto *built = item.inherits("QQuickLoader")
                                              ? item.property("item").value<QObject *>()
                                              : nullptr;
                                          return built && built->inherits("QQuickPopup")
                                              && (name.isEmpty() || built->objectName() == name);
                                      })
            .size();
    };
    ASSERT_NE(matrixRowOf(window, u"Buy bread"_s), nullptr);
    EXPECT_EQ(builtPopups({}), 0);

    SceneItems::click(window, matrixRowOf(window, u"Pay rent"_s));
    EXPECT_EQ(builtPopups(u"matrixTaskEditor"_s), 1);
    EXPECT_EQ(builtPopups({}), 1);
    EXPECT_NE(SceneItems::visibleNamed(window->contentItem(), u"matrixEditorComplete"_s), nullptr);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// Coming into the matrix, a reader hears where the keys land, not the four quadrants' titles: a
// title is a heading, which is no text read with the page, and each quadrant's list says it.
TEST_F(EisenhowerViewScene, AReaderComingInHearsNoQuadrantTitleButEachListSaysItsOwn)
{
    ScreenReader::start();
    QQuickItem *section = SceneItems::firstVisible(
        window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"sectionHost"; });
    ASSERT_NE(section, nullptr);
    const QStringList read = ScreenReader::textsReadOnEntering(section);
    EXPECT_TRUE(read.isEmpty()) << read.join(u" | "_s).toStdString();

    const QList<QQuickItem *> lists = SceneItems::allNamed(window->contentItem(), u"matrixTaskList"_s);
    ASSERT_EQ(lists.size(), 4);
    for (QQuickItem *list : lists) {
        const QObject *quadrant = nullptr;
        for (const QQuickItem *item = list; item && !quadrant; item = item->parentItem())
            quadrant = item->property("quadrant").value<QObject *>();
        ASSERT_NE(quadrant, nullptr);
        const QAccessibleInterface *node = ScreenReader::nodeOf(list);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(QAccessible::Name), quadrant->property("title").toString());
    }
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
