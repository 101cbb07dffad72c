/*
 * Drives the sidebar in a real window with mouse and key events and checks both what is on screen
 * and what reaches the models. A test opens the window through its own WindowFixture, finds items
 * by their properties or object names, sends events, lets the scene settle and then compares.
 * Helpers in the unnamed namespaces read menus, drag items, compare paint order and read the
 * editor grids. Each test also captures QML warnings from before the window exists and fails if
 * any were recorded by its end. Lookups are by title, so the titles in the fixture's data and the
 * ones inserted here must stay distinct enough to find one row.
 */
#include "core/models/savedfilter.h"
#include "core/models/sidebaritem.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QKeySequence>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The sidebar row showing this title.
QQuickItem *rowShowing(QQuickItem *root, const QString &title)
{
    // Requiring a valid "kind" property keeps out other items that merely have a matching title,
    // since property() gives an invalid value for a name the item lacks. The result is null when
    // no visible row matches.
    return SceneItems::firstVisible(root, [&title](const QQuickItem &item) {
        return item.property("kind").isValid() && item.property("title").toString() == title;
    });
}

// The texts of the open menu's entries, separators as "-", in their order on screen.
QStringList openMenuEntries(QQuickItem *root)
{
    // The menu classes are private to Qt, so they are matched by class name, which also accepts
    // types derived from them. Entries with no height are left out: a menu may collapse what does
    // not apply to a row, and such an entry takes no place on screen.
    QList<QQuickItem *> entries = SceneItems::allVisible(root, [](const QQuickItem &item) {
        return (item.inherits("QQuickMenuItem") || item.inherits("QQuickMenuSeparator")) && item.height() > 0;
    });
    // The search result need not be in screen order, so entries are sorted by their top edge in
    // scene coordinates. The empty braces keep the default ascending comparison, and the lambda
    // supplies the value to compare.
    std::ranges::sort(entries, {}, [](const QQuickItem *item) { return item->mapToScene({}).y(); });
    QStringList texts;
    for (const QQuickItem *entry : std::as_const(entries))
        texts.append(entry->inherits("QQuickMenuSeparator") ? u"-"_s : entry->property("text").toString());
    return texts;
}
} // namespace

TEST(SidebarViewTest, ClickingRowsSelectsThemAndNewFolderOpensItsRenameSheet)
{
    // Declared before the fixture, the capture is already listening while the window loads, and it
    // is destroyed after the fixture.
    QmlWarningCapture capture;
    WindowFixture fixture;
    fixture.appState.setSection(AppSection::Tasks);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    QQuickItem *root = window->contentItem();

    QQuickItem *inbox = rowShowing(root, u"Inbox"_s);
    ASSERT_NE(inbox, nullptr);
    SceneItems::click(window, inbox);
    EXPECT_EQ(fixture.appState.sidebarSelection(), SidebarItem::inbox());

    QQuickItem *newFolder = SceneItems::visibleNamed(root, u"newFolderButton"_s);
    ASSERT_NE(newFolder, nullptr);
    SceneItems::click(window, newFolder);
    ASSERT_NE(rowShowing(root, u"New Folder"_s), nullptr);
    // Looked up by object name, the sheet can be found whether or not it is showing, so its
    // visibility is checked separately. The same pointer serves for the later checks that it
    // closed and opened again.
    QObject *rename = window->findChild<QObject *>(u"groupRenameSheet"_s);
    ASSERT_NE(rename, nullptr);
    EXPECT_TRUE(rename->property("visible").toBool());
    // Selecting all first makes the typed name replace "New Folder" instead of adding to it. No
    // field is clicked, so this also needs the sheet to have given its text field the focus.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    // The view over the literal stops before the terminating zero, so exactly the seven letters
    // are sent as keys.
    for (const char key : QByteArrayView("Errands"))
        QTest::keyClick(window, key);
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    QQuickItem *errands = rowShowing(root, u"Errands"_s);
    ASSERT_NE(errands, nullptr);
    EXPECT_FALSE(rename->property("visible").toBool());

    // A folder's menu renames or deletes it and offers nothing meant for lists.
    QTest::mouseClick(window, Qt::RightButton, {}, SceneItems::centreOf(errands));
    WindowFixture::settle();
    EXPECT_NE(SceneItems::visibleButtonShowing(root, u"Delete Folder"_s), nullptr);
    EXPECT_EQ(SceneItems::visibleButtonShowing(root, u"Move to Folder"_s), nullptr);
    // Rename in the menu must bring up the same sheet that creating a folder did, hence the check
    // on the pointer found earlier.
    QQuickItem *renameEntry = SceneItems::visibleButtonShowing(root, u"Rename"_s);
    ASSERT_NE(renameEntry, nullptr);
    SceneItems::click(window, renameEntry);
    EXPECT_TRUE(rename->property("visible").toBool());

    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

TEST(SidebarViewTest, EachRowKindOffersOnlyItsOwnMenuEntries)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    ModelContext &context = fixture.container->mainContext();
    // One record of each kind goes in before the window opens, so their rows belong to the
    // sidebar's first content.
    context.insert(new TaskList(u"Errands list"_s));
    context.insert(new Tag(u"waiting"_s));
    context.insert(new SavedFilter(u"Due soon"_s));
    auto *theirs = context.insert(new TaskList(u"Alice's household"_s));
    theirs->setIsShared(true);
    theirs->setReceivedFromPartner(true);
    (void)context.save();
    fixture.appState.setSection(AppSection::Tasks);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    QQuickItem *root = window->contentItem();

    // The lists are compared whole, so an extra entry, a missing one or a changed order fails.
    // Inbox expects an empty list, meaning that a right-click there shows no entries. The keyboard
    // part below reuses the first case's entries, so "Errands list" must stay first.
    const std::pair<QString, QStringList> cases[] = {
        { u"Errands list"_s, { u"Edit List"_s, u"Share"_s, u"Move to Folder"_s, u"-"_s, u"Delete List"_s } },
        // A partner's list is theirs to share and delete: the user may edit its name, colour and
        // icon, file it or leave it.
        { u"Alice's household"_s, { u"Edit List"_s, u"Move to Folder"_s, u"-"_s, u"Leave List"_s } },
        { u"waiting"_s, { u"Edit Tag"_s, u"-"_s, u"Delete Tag"_s } },
        { u"Due soon"_s, { u"Delete Filter"_s } },
        { u"Inbox"_s, {} },
    };
    for (const auto &[title, entries] : cases) {
        SCOPED_TRACE(title.toStdString());
        QQuickItem *row = rowShowing(root, title);
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(window, Qt::RightButton, {}, SceneItems::centreOf(row));
        WindowFixture::settle();
        EXPECT_EQ(openMenuEntries(root), entries);
        // The menu has to be gone before the next row is tried, or its entries would be counted
        // with the next one's.
        QTest::keyClick(window, Qt::Key_Escape);
        WindowFixture::settle();
    }

    // By the keys: the desktop's keys for a context menu open the current row's, Shift+F10 where
    // a keyboard has no Menu key. Shift+F10 did nothing, so a list could be edited by mouse only.
    QQuickItem *rows = SceneItems::visibleNamed(root, u"sidebarRows"_s);
    ASSERT_NE(rows, nullptr);
    // Key events go to the item with active focus, so the rows need it before the arrow and menu
    // keys can reach them.
    rows->forceActiveFocus(Qt::TabFocusReason);
    // There may be no current row yet, which counts as not showing the title.
    const auto currentShows = [rows](const QString &title) {
        const auto *current = rows->property("currentItem").value<QQuickItem *>();
        return current != nullptr && current->property("title").toString() == title;
    };
    // Walks down from wherever the current row is until the wanted one is reached. The limit of 20
    // steps ends the loop if that never happens, and the assertion after it tells the two endings
    // apart.
    for (int step = 0; step < 20 && !currentShows(u"Errands list"_s); ++step) {
        QTest::keyClick(window, Qt::Key_Down);
        WindowFixture::settle();
    }
    ASSERT_TRUE(currentShows(u"Errands list"_s));
    const std::pair<Qt::Key, Qt::KeyboardModifiers> menuKeys[] = { { Qt::Key_Menu, Qt::NoModifier },
                                                                   { Qt::Key_F10, Qt::ShiftModifier } };
    for (const auto &[key, modifiers] : menuKeys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        QTest::keyClick(window, key, modifiers);
        WindowFixture::settle();
        EXPECT_EQ(openMenuEntries(root), cases[0].second);
        QTest::keyClick(window, Qt::Key_Escape);
        WindowFixture::settle();
        // Proves the menu closed, so that the second pass reads a menu opened by Shift+F10 and not
        // one left over from the Menu key.
        EXPECT_EQ(openMenuEntries(root), QStringList());
    }
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// At a large text size the narrow sidebar keeps each scope's words inside its own segment, letting
// the symbols go first; at the normal size every segment has its symbol.
TEST(SidebarViewTest, EachScopeSegmentHoldsItsWordsAtEveryTextSize)
{
    // Each scale gets a fresh fixture, with the scale set before the window opens, so the segments
    // are laid out at that size from the start.
    for (const double scale : { 1.0, 1.3, 1.6 }) {
        SCOPED_TRACE(scale);
        QmlWarningCapture capture;
        WindowFixture fixture;
        fixture.theme.setTextScale(scale);
        fixture.appState.setSection(AppSection::Tasks);
        QQuickWindow *window = fixture.openWindow();
        ASSERT_NE(window, nullptr) << capture.report();

        const QList<QQuickItem *> segments = SceneItems::allVisible(
            window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"scopeSegment"_s; });
        // Stops here if the search finds anything but three segments; with none, the loop below
        // would check nothing and pass.
        ASSERT_EQ(segments.size(), 3);
        qsizetype symbols = 0;
        for (QQuickItem *segment : segments) {
            // Half a pixel of slack on each side absorbs rounding in the layout. With a segment
            // ending at x = 60, a text ending at 60.4 still fits and one ending at 60.6 does not.
            const QRectF bounds = SceneItems::sceneRectOf(segment).adjusted(-0.5, -0.5, 0.5, 0.5);
            // Words and symbols alike: a symbol is a text of the symbol font with a name.
            const QList<QQuickItem *> shown =
                SceneItems::allVisible(segment, [](const QQuickItem &item) { return item.inherits("QQuickText"); });
            for (const QQuickItem *item : shown) {
                symbols += item->property("name").isValid() ? 1 : 0;
                EXPECT_TRUE(bounds.contains(SceneItems::sceneRectOf(item)))
                    << item->property("text").toString().toStdString() << " leaves its segment";
            }
        }
        // Larger scales may drop symbols, so the count is fixed at normal size alone. Comparing
        // the double exactly works because the value is the same literal as in the loop's list.
        if (scale == 1.0) {
            EXPECT_EQ(symbols, 3);
        }
        EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
    }
}

namespace {
// Presses at start and moves to end in small steps, holding the button.
void dragAndHold(QQuickWindow *window, const QPoint &start, const QPoint &end)
{
    // The delay keeps the press from pairing with an earlier click into a double-click.
    QTest::mouseMove(window, start);
    QTest::mousePress(window, Qt::LeftButton, {}, start, 500);
    // Many small moves let the drag pass its start distance and then follow the pointer, as a
    // single jump might not. From (100, 300) to (20, 140), step 4 is at (80, 260) and step 16
    // exactly at the end. Multiplying before dividing keeps short distances from rounding away.
    // The button stays down, so the caller has to release it.
    for (int step = 1; step <= 16; ++step) {
        QTest::mouseMove(window, start + (end - start) * step / 16);
        WindowFixture::settle();
    }
}

// Presses at start, moves to end in small steps and lets go.
void dragInWindow(QQuickWindow *window, const QPoint &start, const QPoint &end)
{
    dragAndHold(window, start, end);
    // The release happens where the last move left the pointer, and settling lets the drop take
    // effect before the caller looks at the models.
    QTest::mouseRelease(window, Qt::LeftButton, {}, end);
    WindowFixture::settle();
}

// Whether the scene paints the item after (over) the other: siblings paint in the order of their
// z, then of their place among their parent's children.
bool paintsOver(const QQuickItem *item, const QQuickItem *other)
{
    // Both paths are built from the root down by climbing the parents and prepending, so equal
    // positions in the two lists can be compared directly.
    QList<const QQuickItem *> itemPath;
    for (const QQuickItem *at = item; at; at = at->parentItem())
        itemPath.prepend(at);
    QList<const QQuickItem *> otherPath;
    for (const QQuickItem *at = other; at; at = at->parentItem())
        otherPath.prepend(at);
    // Ends as the number of leading ancestors the paths share. For root/A/B and root/A/C/D it is
    // 2, so B and C, the children of A where the paths part, decide the order.
    qsizetype depth = 0;
    while (depth < itemPath.size() && depth < otherPath.size() && itemPath[depth] == otherPath[depth])
        ++depth;
    // One path ended, or the two share no root. The result is true just when the other item is an
    // ancestor of this one; for the same item, for an ancestor of the other and for separate trees
    // it is false.
    if (depth == 0 || depth == itemPath.size() || depth == otherPath.size())
        return depth == otherPath.size() && depth < itemPath.size(); // a child paints over its parent
    const QQuickItem *mine = itemPath[depth];
    const QQuickItem *theirs = otherPath[depth];
    if (mine->z() != theirs->z())
        return mine->z() > theirs->z();
    // At least one ancestor is shared here, so depth - 1 is a valid index and names the common
    // parent. With equal z, the later child paints on top.
    const QList<QQuickItem *> siblings = itemPath[depth - 1]->childItems();
    return siblings.indexOf(mine) > siblings.indexOf(theirs);
}

TaskItem *taskTitled(ModelContext &context, const QString &title)
{
    // A failed fetch is treated as an empty list, so it ends in null just as an unknown title
    // does. Callers assert on the pointer before using it. If several tasks share the title, the
    // first one fetched is returned.
    const QList<TaskItem *> tasks = context.fetch<TaskItem>().valueOr({});
    const auto found = std::ranges::find_if(tasks, [&title](const TaskItem *task) { return task->title() == title; });
    return found != tasks.cend() ? *found : nullptr;
}
} // namespace

TEST(SidebarViewTest, ATaskDraggedFromItsRowOrCardOntoAListOrTagMovesOrTagsIt)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    // The board layout further down is stored under this selection's id, so the two have to name
    // the same sidebar item.
    fixture.appState.setSidebarSelection(SidebarItem::all());
    fixture.appState.setSection(AppSection::Tasks);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    QQuickItem *root = window->contentItem();
    ModelContext &context = fixture.container->mainContext();
    TaskItem *bread = taskTitled(context, u"Buy bread"_s);
    TaskItem *rent = taskTitled(context, u"Pay rent"_s);
    ASSERT_NE(bread, nullptr);
    ASSERT_NE(rent, nullptr);
    // Rows are matched by the task they hold, not by their text, and looked up anew at each call,
    // so no pointer to a row is kept while the view may rebuild its rows.
    const auto taskRow = [root](const TaskItem *task) {
        return SceneItems::firstVisible(root, [task](const QQuickItem &item) {
            return item.objectName() == u"taskRow" && item.property("task").value<TaskItem *>() == task;
        });
    };
    // The row may appear some time after the window opens, so the lookup is repeated until it
    // succeeds or the wait times out, which fails the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return taskRow(bread) != nullptr; }));
    QQuickItem *work = rowShowing(root, u"Work"_s);
    ASSERT_NE(work, nullptr);

    // Both centres are worked out before the press, while the row is still in its place.
    dragInWindow(window, SceneItems::centreOf(taskRow(bread)), SceneItems::centreOf(work));
    // A task without a list compares as an empty name, so a drop that did nothing is reported as a
    // mismatch instead of crashing the test.
    EXPECT_EQ(bread->list() ? bread->list()->name() : QString(), u"Work"_s);

    // A board card carries the same payload, onto a tag.
    fixture.settings.setViewLayout(TaskViewLayout::Board, SidebarItem::all().id());
    WindowFixture::settle();
    QQuickItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Unlike a list row, a card does not carry the task itself; the property is read from its
        // parent item, which has to exist first.
        card = SceneItems::firstVisible(root, [rent](const QQuickItem &item) {
            return item.objectName() == u"boardCard" && item.parentItem()
                && item.parentItem()->property("task").value<TaskItem *>() == rent;
        });
        return card != nullptr;
    }));
    QQuickItem *errands = rowShowing(root, u"errands"_s);
    ASSERT_NE(errands, nullptr);
    dragInWindow(window, SceneItems::centreOf(card), SceneItems::centreOf(errands));
    // This must stop the test when it fails, since reading the first tag of an empty list is not
    // allowed.
    ASSERT_EQ(rent->tags().size(), 1);
    EXPECT_EQ(rent->tags().constFirst()->name(), u"errands"_s);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

TEST(SidebarViewTest, ADraggedRowOrCardShowsWholeOverTheSidebar)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    fixture.appState.setSidebarSelection(SidebarItem::all());
    fixture.appState.setSection(AppSection::Tasks);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    QQuickItem *root = window->contentItem();
    const TaskItem *bread = taskTitled(fixture.container->mainContext(), u"Buy bread"_s);
    ASSERT_NE(bread, nullptr);
    // Finds the row or card for the one task under test. The object name decides where the task is
    // read: on a card's parent, or on the row itself.
    const auto dragged = [root, bread](const QString &name) {
        return SceneItems::firstVisible(root, [&name, bread](const QQuickItem &item) {
            if (item.objectName() != name)
                return false;
            const QObject *holder = name == u"boardCard" ? item.parentItem() : &item;
            return holder && holder->property("task").value<TaskItem *>() == bread;
        });
    };
    const struct {
        TaskViewLayout layout;
        const char16_t *item;
    } cases[] = { { TaskViewLayout::List, u"taskRow" }, { TaskViewLayout::Board, u"boardCard" } };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf16(c.item);
        SCOPED_TRACE(name.toStdString());
        fixture.settings.setViewLayout(c.layout, SidebarItem::all().id());
        WindowFixture::settle();
        QQuickItem *item = nullptr;
        // The predicate stores what it finds in item, so the item that ended the wait is the one
        // dragged below.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (item = dragged(name)) != nullptr; }));
        QQuickItem *target = rowShowing(root, u"errands"_s);
        ASSERT_NE(target, nullptr);
        const QPoint over = SceneItems::centreOf(target);

        dragAndHold(window, SceneItems::centreOf(item), over);
        // Measured while the button is still held. The next three checks cover different ways to
        // lose the item over the sidebar: it did not follow the pointer, an ancestor clips part of
        // it, or the sidebar row is painted on top of it.
        const QRectF whole = SceneItems::sceneRectOf(item);
        EXPECT_TRUE(whole.contains(over));
        EXPECT_EQ(SceneItems::unclippedPart(item), whole);
        EXPECT_TRUE(paintsOver(item, target));
        // The drop may lead the view to destroy this item. QPointer then turns null, and the check
        // on its place is skipped instead of reading a dead object.
        const QPointer<QQuickItem> dropped = item;
        QTest::mouseRelease(window, Qt::LeftButton, {}, over);
        WindowFixture::settle();
        // Dropped, it goes back to its place in the list or column.
        if (dropped) {
            EXPECT_FALSE(SceneItems::sceneRectOf(dropped).contains(over));
        }
    }
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

namespace {
// The values of the editor grid's cells that are drawn as chosen.
QStringList chosenIn(QQuickItem *grid)
{
    // Returns every marked cell, not just the first, so a grid showing two choices at once fails
    // the comparison with a one-value list. Items without a "chosen" property read as false and
    // drop out.
    QStringList values;
    for (const QQuickItem *cell :
         SceneItems::allVisible(grid, [](const QQuickItem &item) { return item.property("chosen").toBool(); }))
        values.append(cell->property("modelData").toString());
    return values;
}

// The grid's visible cell for that value.
QQuickItem *cellOf(QQuickItem *grid, const QString &value)
{
    // Asks whether "chosen" exists, not whether it is true, so marked and unmarked cells are both
    // found. Without that test, another item carrying the same modelData could be returned.
    return SceneItems::firstVisible(grid, [&value](const QQuickItem &item) {
        return item.property("chosen").isValid() && item.property("modelData").toString() == value;
    });
}
} // namespace

// Each editor opens on its record's own colour and symbol, also after another record's editor, and
// a click on any choice, the marked one included, is what the draft then holds; Save writes it, also
// for a partner's shared list.
TEST(SidebarViewTest, TheListAndTagEditorsMarkTheStoredColourAndSymbol)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    ModelContext &context = fixture.container->mainContext();
    // Kept because its fields are read after the Save further down; the other two records are
    // reached through their rows.
    auto *garden = context.insert(new TaskList(u"Garden"_s, u"35C759"_s, u"house"_s));
    context.insert(new TaskList(u"Shopping"_s, u"F5A623"_s, u"cart"_s));
    context.insert(new Tag(u"waiting"_s, u"AF52DE"_s));
    (void)context.save();
    fixture.appState.setSection(AppSection::Tasks);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    QQuickItem *root = window->contentItem();

    // A null symbol marks the tag case, for which the icon grid is not checked or clicked.
    // Shopping comes right after Garden in the same editor, so values left from the first record
    // would show.
    const struct {
        const char16_t *row, *entry, *editor, *colour, *symbol;
    } cases[] = {
        { u"Garden", u"Edit List", u"listEditor", u"35C759", u"house" },
        { u"Shopping", u"Edit List", u"listEditor", u"F5A623", u"cart" },
        { u"waiting", u"Edit Tag", u"tagEditor", u"AF52DE", nullptr },
    };
    for (const auto &c : cases) {
        const QString title = QString::fromUtf16(c.row);
        SCOPED_TRACE(title.toStdString());
        QQuickItem *row = rowShowing(root, title);
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(window, Qt::RightButton, {}, SceneItems::centreOf(row));
        WindowFixture::settle();
        QQuickItem *entry = SceneItems::visibleButtonShowing(root, QString::fromUtf16(c.entry));
        ASSERT_NE(entry, nullptr);
        SceneItems::click(window, entry);
        QObject *editor = window->findChild<QObject *>(QString::fromUtf16(c.editor));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->property("visible").toBool());
        // The draft is read through its properties, and this one pointer is used for all clicks of
        // the case, so the editor must keep the same draft while it is open.
        QObject *draft = editor->property("draft").value<QObject *>();
        ASSERT_NE(draft, nullptr);
        QQuickItem *swatches = SceneItems::visibleNamed(root, u"colorSwatches"_s);
        ASSERT_NE(swatches, nullptr);
        EXPECT_EQ(chosenIn(swatches), QStringList { QString::fromUtf16(c.colour) });
        QQuickItem *icons = SceneItems::visibleNamed(root, u"iconGrid"_s);
        if (c.symbol) {
            ASSERT_NE(icons, nullptr);
            EXPECT_EQ(chosenIn(icons), QStringList { QString::fromUtf16(c.symbol) });
        }

        // Another colour, then the marked one again: the draft follows each click.
        SceneItems::click(window, cellOf(swatches, u"E03131"_s));
        EXPECT_EQ(draft->property("colorHex").toString(), u"E03131"_s);
        EXPECT_EQ(chosenIn(swatches), QStringList { u"E03131"_s });
        SceneItems::click(window, cellOf(swatches, QString::fromUtf16(c.colour)));
        EXPECT_EQ(draft->property("colorHex").toString(), QString::fromUtf16(c.colour));
        if (c.symbol) {
            SceneItems::click(window, cellOf(icons, u"star"_s));
            EXPECT_EQ(draft->property("icon").toString(), u"star"_s);
            SceneItems::click(window, cellOf(icons, QString::fromUtf16(c.symbol)));
            EXPECT_EQ(draft->property("icon").toString(), QString::fromUtf16(c.symbol));
        }
        // Escape has to close the editor before the next case right-clicks another row.
        QTest::keyClick(window, Qt::Key_Escape);
        WindowFixture::settle();
        EXPECT_FALSE(editor->property("visible").toBool());
    }

    // What the editor shows is what Save writes.
    QTest::mouseClick(window, Qt::RightButton, {}, SceneItems::centreOf(rowShowing(root, u"Garden"_s)));
    WindowFixture::settle();
    SceneItems::click(window, SceneItems::visibleButtonShowing(root, u"Edit List"_s));
    // Just the icon is changed. The stored colour must therefore come through the Save as it was
    // loaded, while leaf shows that the write happened.
    SceneItems::click(window, cellOf(SceneItems::visibleNamed(root, u"iconGrid"_s), u"leaf"_s));
    SceneItems::click(window, SceneItems::visibleNamed(root, u"saveListButton"_s));
    EXPECT_EQ(garden->colorHex(), u"35C759"_s);
    EXPECT_EQ(garden->icon(), u"leaf"_s);

    // A partner's shared list: its Edit List saves the name, colour and icon typed and closes.
    auto *theirs = context.insert(new TaskList(u"Alice's household"_s, u"4772FA"_s, u"list.bullet"_s));
    theirs->setIsShared(true);
    theirs->setReceivedFromPartner(true);
    (void)context.save();
    WindowFixture::settle();
    QTest::mouseClick(window, Qt::RightButton, {}, SceneItems::centreOf(rowShowing(root, u"Alice's household"_s)));
    WindowFixture::settle();
    SceneItems::click(window, SceneItems::visibleButtonShowing(root, u"Edit List"_s));
    // Replaces the whole name, as in the folder's sheet: the keys go to whatever has focus, so the
    // editor must open with its name field focused.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    SceneItems::type(window, u"Home"_s);
    SceneItems::click(window, cellOf(SceneItems::visibleNamed(root, u"colorSwatches"_s), u"E03131"_s));
    SceneItems::click(window, cellOf(SceneItems::visibleNamed(root, u"iconGrid"_s), u"house"_s));
    SceneItems::click(window, SceneItems::visibleNamed(root, u"saveListButton"_s));
    // Name, colour and icon were all set to something other than their stored values, so each line
    // fails if its own field was not written.
    EXPECT_EQ(theirs->name(), u"Home"_s);
    EXPECT_EQ(theirs->colorHex(), u"E03131"_s);
    EXPECT_EQ(theirs->icon(), u"house"_s);
    EXPECT_FALSE(window->findChild<QObject *>(u"listEditor"_s)->property("visible").toBool());
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
