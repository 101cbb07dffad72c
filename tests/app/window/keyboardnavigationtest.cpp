/*
 * Drives the application's real main window with key presses and mouse clicks and checks where the
 * keyboard focus goes, whether it can be seen there and what the keys do to the application's
 * state. Each test prepares the state in the fixture, opens the window, moves the focus with Tab
 * and then compares application state, focus item and focus ring with what is expected. Most
 * checks of reach rest on one walk that presses Tab until an item repeats and records each stop
 * while it has the focus. State must be settled after input before it is read, because QML
 * bindings, focus changes and popups follow in later event loop turns. The tests shown end by
 * requiring that no QML warning was captured on the way.
 */
#include "app/applicationshell.h"
#include "app/habits/habitday.h"
#include "app/habits/habiteditcontroller.h"
#include "app/habits/habitssection.h"
#include "app/window/mainwindows.h"
#include "core/models/appsection.h"
#include "core/models/calendarmode.h"
#include "core/models/habit.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/focus/focusengine.h"
#include "platform/calendar.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/detailscene.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/screenreader.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/taskbuilder.h"

#include <QAccessibleInterface>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// The main window driven by the keyboard alone, through its real QML offscreen.
class KeyboardNavigationTest : public ::testing::Test {
protected:
    // The window is left in a member rather than returned, since ASSERT_NE can only be used in a
    // function that returns void. What a test wants the window to start with has to be set on the
    // fixture before this call.
    void open(AppSection section)
    {
        // The section is set before the window is made, so the window comes up in that section and
        // no switch is part of the test.
        fixture.appState.setSection(section);
        window = fixture.openWindow();
        ASSERT_NE(window, nullptr) << warnings.report();
    }
    // Null when nothing in the window has the focus, so callers check it before they describe it
    // or look at its ring.
    [[nodiscard]] QQuickItem *focused() const { return window->activeFocusItem(); }
    // Whether the focus is in the item of that name: a list's focus is on its current row.
    [[nodiscard]] bool focusIsIn(const QString &name) const
    {
        // Walks from the focus item up through its parents, so the name of a container matches
        // when the focus is on something inside it. With no focus the loop does not run and the
        // answer is false.
        for (const QQuickItem *item = focused(); item; item = item->parentItem()) {
            if (item->objectName() == name)
                return true;
        }
        return false;
    }
    // Presses Tab until the focus reaches an item of that name; false when a whole round misses it.
    bool tabTo(const QString &name) const
    {
        // The limit of 200 presses is what ends a search that finds nothing; a completed round is
        // not detected. A press comes before the first check, so when the focus is already in the
        // item the search goes on to the next stop, which may be another item of the same name.
        for (int press = 0; press < 200; ++press) {
            QTest::keyClick(window, Qt::Key_Tab);
            WindowFixture::settle();
            if (focusIsIn(name))
                return true;
        }
        return false;
    }
    // A record of one stop as it was while it had the focus. The description and the flags are
    // taken at that moment, since the ring goes when Tab moves on. The item pointer is not owned
    // and serves later for comparing identity and ancestry, so the item has to outlive the list's
    // use.
    struct Stop {
        QQuickItem *item;
        QString description;
        bool showsFocus;
        bool inSidebarRows;
        bool inQuickAdd;
    };
    // Every item Tab stops on, once each, in order, from the current focus round to it again,
    // with whether it was seen in view with its focus shown while it had it.
    [[nodiscard]] QList<Stop> tabRound() const
    {
        QList<Stop> stops;
        // The press comes before the recording, so the item that had the focus at the start is
        // recorded last. With stops A, B, C and the focus on A, the list becomes B, C, A; the
        // fourth press lands on B, which is known, and ends the walk. The focus is then on the
        // first stop of the list, which the sheet test relies on.
        for (int press = 0; press < 200; ++press) {
            QTest::keyClick(window, Qt::Key_Tab);
            WindowFixture::settle();
            QQuickItem *item = focused();
            // Any repeated item ends the round, not just the first one, so a Tab order that loops
            // among later stops ends here too. Losing the focus altogether ends it as well, and
            // the list then holds the stops up to that point.
            if (!item || std::ranges::any_of(stops, [item](const Stop &stop) { return stop.item == item; }))
                break;
            // A stop counts as showing its focus only if all three hold: no parent hides it, its
            // middle is in view, and it has a caret or a ring.
            stops.append({ item, describe(item), isSeen(item) && isInView(item) && showsFocus(item),
                           focusIsIn(u"sidebarRows"_s), focusIsIn(u"quickAddField"_s) });
        }
        return stops;
    }
    // Builds the text that failure messages use to tell items apart. An item of class Foo named
    // "x" with the text Go at 12,40 gives: Foo "x" “Go” at 12,40. Name and text are left out when
    // empty. The item must not be null.
    [[nodiscard]] static QString describe(const QQuickItem *item)
    {
        QString text = QString::fromLatin1(item->metaObject()->className());
        if (!item->objectName().isEmpty())
            text += u" \""_s + item->objectName() + u'"';
        if (const QString label = item->property("text").toString(); !label.isEmpty())
            text += u" “"_s + label + u"”"_s;
        const QPointF at = item->mapToScene({});
        // The arg calls bind to the literal alone, before the addition, so a percent sign in the
        // item's name or text is not taken for a placeholder.
        return text + u" at %1,%2"_s.arg(at.x()).arg(at.y());
    }
    // A text field shows its caret; everything else shows the shared focus ring.
    [[nodiscard]] static bool showsFocus(QQuickItem *item)
    {
        // inherits() goes by class name along the whole chain of base classes, so text fields
        // derived from these types in QML or C++ match as well. They pass without a ring being
        // looked for.
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            return true;
        // The ring is searched for from the item downwards, as it is a part of the control. A ring
        // of zero width draws nothing and so counts as none.
        const QQuickItem *ring = SceneItems::firstVisible(
            item, [](const QQuickItem &candidate) { return candidate.objectName() == u"focusRing"; });
        return ring && ring->width() > 0;
    }
    // Whether the item can be seen at all: not under a transparent or hidden parent.
    [[nodiscard]] static bool isSeen(const QQuickItem *item)
    {
        // The opacity of an item is its own value and says nothing of its parents, so the walk has
        // to go to the top: an item of opacity 1 under a parent of opacity 0 is not seen.
        for (; item; item = item->parentItem()) {
            if (!item->isVisible() || item->opacity() <= 0)
                return false;
        }
        return true;
    }
    // Whether the item's middle shows in the window, not scrolled out of its view or the window.
    [[nodiscard]] bool isInView(const QQuickItem *item) const
    {
        // The middle stands for the item: one of 200 by 40 is tested at its point 100,20, mapped
        // to the scene. A control partly cut off still passes while that point shows. The clip of
        // its parents and the window's own rectangle are both checked, since an item that nothing
        // clips can still lie outside the window.
        const QPointF middle = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        return SceneItems::unclippedPart(item).contains(middle)
            && QRectF(0, 0, window->width(), window->height()).contains(middle);
    }
    // Gathers every stop without a visible focus before it fails, so one run names them all. An
    // empty list passes, which is why callers check first that there are stops.
    static void expectEachShowsFocus(const QList<Stop> &stops)
    {
        QStringList unmarked;
        for (const Stop &stop : stops) {
            if (!stop.showsFocus)
                unmarked.append(stop.description);
        }
        EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(u'\n').toStdString();
    }
    // An item counts as within itself. A null item gives false, and so does a null scope, because
    // the loop ends before null could be compared with it.
    [[nodiscard]] static bool isWithin(const QQuickItem *item, const QQuickItem *scope)
    {
        for (; item; item = item->parentItem()) {
            if (item == scope)
                return true;
        }
        return false;
    }
    // What a user operates in the scope with the pointer: buttons, fields and pickers that are
    // seen and enabled. Each must be a Tab stop, hold one (a spin box its field) or lie in one (a
    // grid of swatches is one stop).
    [[nodiscard]] static QList<QQuickItem *> controlsIn(QQuickItem *scope)
    {
        // The types are listed beside activeFocusOnTab so that a button or field left out of the
        // Tab order is still found here. Going by activeFocusOnTab alone, such a control would be
        // missing from both lists and the comparison would pass.
        return SceneItems::allVisible(scope, [](const QQuickItem &item) {
            const bool operated = item.activeFocusOnTab() || item.inherits("QQuickAbstractButton")
                || item.inherits("QQuickTextInput") || item.inherits("QQuickTextEdit")
                || item.inherits("QQuickComboBox") || item.inherits("QQuickSpinBox") || item.inherits("QQuickSlider");
            // Text shown to be read and selected is no stop.
            const bool readOnly = item.property("readOnly").toBool() && !item.activeFocusOnTab();
            // Disabled controls and those without an area are left out, as the pointer cannot
            // operate them. isSeen adds the test for transparent parents.
            return operated && !readOnly && item.isEnabled() && item.width() > 0 && item.height() > 0 && isSeen(&item);
        });
    }
    // Compares the controls found in a scope with the stops Tab made. It fails once with all
    // missed controls and prints the whole round beside them, so the gap in the order can be
    // placed. With no controls it passes.
    static void expectEachReached(const QList<QQuickItem *> &controls, const QList<Stop> &stops)
    {
        QStringList missed;
        for (QQuickItem *control : controls) {
            // Containment is tried both ways and includes equality, so a control that is itself a
            // stop, one that holds a stop and one that lies in a stop all count as reached.
            const bool reached = std::ranges::any_of(stops, [control](const Stop &stop) {
                return isWithin(stop.item, control) || isWithin(control, stop.item);
            });
            if (!reached)
                missed.append(describe(control));
        }
        QStringList round;
        for (const Stop &stop : stops)
            round.append(stop.description);
        EXPECT_TRUE(missed.isEmpty()) << "Not reached with Tab:\n"
                                      << missed.join(u'\n').toStdString() << "\nThe round:\n"
                                      << round.join(u'\n').toStdString();
    }
    // The open popup of that name: the item that holds its content, header and footer.
    [[nodiscard]] QQuickItem *openPopupItem(const QString &name) const
    {
        // A popup is a QObject and not an item, so it is found among the window's object children
        // and not in the item tree.
        const QObject *popup = window->findChild<QObject *>(name);
        // "opened" turns true only once the enter transition has finished, so the result is a
        // popup at rest. A missing popup gives null at once, but one that exists and stays closed
        // gives null only after the default wait of five seconds. A test that expects null pays
        // for that wait.
        if (!popup || !QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }))
            return nullptr;
        const auto *content = popup->property("contentItem").value<QQuickItem *>();
        return content ? content->parentItem() : nullptr;
    }
    // The sidebar row showing this title.
    [[nodiscard]] QQuickItem *sidebarRow(const QString &title) const
    {
        // Having a "kind" property marks an item as a row, so a label or heading elsewhere with
        // the same title does not match by its title alone. Null when no such row is visible,
        // which callers in a loop have to allow for.
        return SceneItems::firstVisible(window->contentItem(), [&title](const QQuickItem &item) {
            return item.property("kind").isValid() && item.property("title").toString() == title;
        });
    }

    // Members are constructed in the order they are declared and destroyed in reverse, so the
    // capture is there before the fixture is set up and until after it is torn down. Keep it above
    // the fixture.
    QmlWarningCapture warnings;
    WindowFixture fixture;
    // Null until open() has run, and the helpers that are not static use it without a check.
    QQuickWindow *window = nullptr;
};

// Walks the whole Tab round of the window once and checks every stop in it, the sidebar and the
// quick add field among them.
TEST_F(KeyboardNavigationTest, EveryTabStopOfTheTasksSectionIsSeenAndShowsItsFocus)
{
    open(AppSection::Tasks);

    const QList<Stop> stops = tabRound();

    // An empty or very short round would pass the next check without proving anything, so the
    // round must have more than ten stops first.
    ASSERT_GT(stops.size(), 10);
    expectEachShowsFocus(stops);
    EXPECT_TRUE(std::ranges::any_of(stops, &Stop::inSidebarRows));
    EXPECT_TRUE(std::ranges::any_of(stops, &Stop::inQuickAdd));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// One window is taken through the four sections, so each round starts from the focus that the
// section before left behind. The habits are seeded before the window opens.
TEST_F(KeyboardNavigationTest, EveryTabStopOfTheOtherSectionsIsSeenAndShowsItsFocus)
{
    fixture.seedHabits();
    open(AppSection::Tasks);
    for (const AppSection section :
         { AppSection::Calendar, AppSection::Matrix, AppSection::Pomodoro, AppSection::Habits }) {
        SCOPED_TRACE(AppSections::toString(section).toStdString());
        // The switch has to settle before the round starts, or Tab could still walk items of the
        // section being left.
        fixture.appState.setSection(section);
        WindowFixture::settle();
        const QList<Stop> stops = tabRound();
        // At least the rail's eight buttons.
        EXPECT_GE(stops.size(), 8);
        expectEachShowsFocus(stops);
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Covers both halves of the sidebar's keyboard use: the arrows move the ring alone, and Return or
// Space turns the row with the ring into the selection.
TEST_F(KeyboardNavigationTest, SidebarRowsMoveWithTheArrowKeysAndOpenWithReturn)
{
    fixture.appState.setSidebarSelection(SidebarItem::today());
    open(AppSection::Tasks);
    ModelContext &context = fixture.container->mainContext();
    TaskList *work = nullptr;
    // A fetch that fails becomes an empty list, so it shows as the missing Work list in the
    // assertion below. The list's id is needed to compare with the selection later.
    for (TaskList *list : context.fetch<TaskList>().valueOr({})) {
        if (list->name() == u"Work")
            work = list;
    }
    ASSERT_NE(work, nullptr);

    ASSERT_TRUE(tabTo(u"sidebarRows"_s));
    // The keys start on the selected row, which shows the ring.
    QQuickItem *today = sidebarRow(u"Today"_s);
    ASSERT_NE(today, nullptr);
    EXPECT_TRUE(showsFocus(today));

    // Down walks over headers to the Work list; Return opens it.
    for (int press = 0; press < 30 && !(sidebarRow(u"Work"_s) && showsFocus(sidebarRow(u"Work"_s))); ++press) {
        // The row is looked up afresh for each press and may be null while it is not visible,
        // hence the test for null before its ring. Thirty presses bound the loop if the keys never
        // get there.
        QTest::keyClick(window, Qt::Key_Down);
        WindowFixture::settle();
    }
    ASSERT_TRUE(showsFocus(sidebarRow(u"Work"_s)));
    EXPECT_FALSE(showsFocus(today));
    // The ring is on Work by now while the selection is still Today: walking over rows opens none
    // of them.
    EXPECT_EQ(fixture.appState.sidebarSelection(), SidebarItem::today());
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    EXPECT_EQ(fixture.appState.sidebarSelection(), SidebarItem::list(work->id()));

    // Up goes back one row that opens, and Space opens it too.
    QTest::keyClick(window, Qt::Key_Up);
    QTest::keyClick(window, Qt::Key_Space);
    WindowFixture::settle();
    // Only leaving the Work list is checked, not which row was opened, so the test does not depend
    // on what stands above Work in the sidebar.
    EXPECT_NE(fixture.appState.sidebarSelection(), SidebarItem::list(work->id()));
    EXPECT_TRUE(focusIsIn(u"sidebarRows"_s));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Opens the list editor on a new draft and changes it with the arrow keys alone. The draft's
// values are read before and after, so the test needs no knowledge of which colour or icon comes
// first.
TEST_F(KeyboardNavigationTest, TheNewListSheetsColoursAndIconsAreChosenFromTheKeyboard)
{
    open(AppSection::Tasks);
    QObject *editor = SceneItems::builtSheet(window, u"listEditor"_s);
    ASSERT_NE(editor, nullptr);
    // A QML function takes its untyped parameter as a QVariant, so the null object has to be
    // wrapped in one for the call to match. Null stands for no existing list.
    QMetaObject::invokeMethod(editor, "edit", Q_ARG(QVariant, QVariant::fromValue<QObject *>(nullptr)));
    WindowFixture::settle();
    QObject *draft = editor->property("draft").value<QObject *>();
    ASSERT_NE(draft, nullptr);
    const QString colour = draft->property("colorHex").toString();
    const QString icon = draft->property("icon").toString();

    ASSERT_TRUE(tabTo(u"colorSwatches"_s));
    EXPECT_TRUE(showsFocus(focused()));
    // The arrow chooses as it moves: the draft has the new colour with no Space or Return pressed.
    QTest::keyClick(window, Qt::Key_Right);
    WindowFixture::settle();
    EXPECT_NE(draft->property("colorHex").toString(), colour);

    // A single Tab must lead from the swatches to the icons, which also shows that the swatches
    // are one stop together and not one each.
    QTest::keyClick(window, Qt::Key_Tab);
    WindowFixture::settle();
    ASSERT_TRUE(focusIsIn(u"iconGrid"_s));
    EXPECT_TRUE(showsFocus(focused()));
    QTest::keyClick(window, Qt::Key_Down);
    WindowFixture::settle();
    EXPECT_NE(draft->property("icon").toString(), icon);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Opens the shop by its function and closes it with Escape, waiting for the transition at both
// ends.
TEST_F(KeyboardNavigationTest, EscapeClosesTheGroveShopLikeEverySheet)
{
    open(AppSection::Pomodoro);
    QObject *shop = SceneItems::builtSheet(window, u"groveShop"_s);
    ASSERT_NE(shop, nullptr);
    QMetaObject::invokeMethod(shop, "open");
    ASSERT_TRUE(QTest::qWaitFor([shop] { return shop->property("opened").toBool(); }));

    QTest::keyClick(window, Qt::Key_Escape);

    // The wait is for "visible" and not for "opened", which turns false as soon as the exit
    // transition begins. Only "visible" tells that the popup is gone.
    EXPECT_TRUE(QTest::qWaitFor([shop] { return !shop->property("visible").toBool(); }));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// How a test opens a sheet: through the function its view calls, the button that opens it or
// its shortcut.
struct SheetOpening {
    const char16_t *sheet;
    AppSection section;
    // Each entry of the table sets exactly one of these three. The test asks for the shortcut
    // first, then the button, and falls back to the function, so an entry with none of them would
    // pass a null name on.
    const char *function = nullptr;
    const char16_t *button = nullptr;
    std::optional<QKeyCombination> shortcut = std::nullopt;
};

// Runs every sheet of the table through the same steps in one window: open it, check that it took
// the focus, walk its Tab round, compare the round with its controls, close it. The trace names
// the sheet in each failure.
TEST_F(KeyboardNavigationTest, TabGoesRoundEveryControlOfAnOpenSheetAndStaysInIt)
{
    fixture.seedHabits();
    open(AppSection::Tasks);
    const SheetOpening sheets[] = {
        { u"listEditor", AppSection::Tasks, "edit" },
        { u"tagEditor", AppSection::Tasks, "edit" },
        { u"groupRenameSheet", AppSection::Tasks, nullptr, u"newFolderButton" },
        { u"filterEditorSheet", AppSection::Tasks, "openFor" },
        { u"captureTextSheet", AppSection::Tasks, "open" },
        { u"templateSavePrompt", AppSection::Tasks, "open" },
        { u"templateManageSheet", AppSection::Tasks, "open" },
        { u"recoverySheet", AppSection::Tasks, "open" },
        { u"aboutDialog", AppSection::Tasks, "open" },
        { u"groveShop", AppSection::Pomodoro, "open" },
        { u"habitEditSheet", AppSection::Habits, nullptr, u"newHabitButton" },
        { u"settingsSheet", AppSection::Tasks, nullptr, nullptr, Qt::CTRL | Qt::Key_Comma },
    };
    for (const SheetOpening &opening : sheets) {
        const QString name = QString::fromUtf16(opening.sheet);
        SCOPED_TRACE(name.toStdString());
        // The section comes first because the view that holds the sheet's button, or the sheet
        // itself, belongs to that section.
        fixture.appState.setSection(opening.section);
        WindowFixture::settle();
        if (opening.shortcut) {
            QTest::keyClick(window, opening.shortcut->key(), opening.shortcut->keyboardModifiers());
        } else if (opening.button) {
            QQuickItem *button = SceneItems::visibleNamed(window->contentItem(), QString::fromUtf16(opening.button));
            ASSERT_NE(button, nullptr);
            SceneItems::click(window, button);
        } else {
            QObject *sheet = SceneItems::builtSheet(window, name);
            ASSERT_NE(sheet, nullptr);
            // invokeMethod finds a function by its arguments as well as its name. "open" takes
            // none, while "edit" and "openFor" take one object, which is null here.
            if (QByteArrayView(opening.function) == "open")
                QMetaObject::invokeMethod(sheet, opening.function);
            else
                QMetaObject::invokeMethod(sheet, opening.function,
                                          Q_ARG(QVariant, QVariant::fromValue<QObject *>(nullptr)));
        }
        WindowFixture::settle();
        // This waits until the sheet is fully open. The popup's own item is needed rather than its
        // content alone, as buttons in the footer have to count as inside the sheet.
        QQuickItem *sheetItem = openPopupItem(name);
        ASSERT_NE(sheetItem, nullptr);
        // The sheet takes the keys as it opens.
        ASSERT_NE(focused(), nullptr);
        // Checked before any Tab is pressed, so it is the sheet's own doing that the focus is
        // there.
        EXPECT_TRUE(isWithin(focused(), sheetItem)) << describe(focused()).toStdString();

        const QList<Stop> stops = tabRound();
        ASSERT_FALSE(stops.isEmpty());
        // The round came back to where it started without leaving the sheet.
        EXPECT_EQ(focused(), stops.constFirst().item) << describe(focused()).toStdString();
        QStringList outside;
        for (const Stop &stop : stops) {
            if (!isWithin(stop.item, sheetItem))
                outside.append(stop.description);
        }
        EXPECT_TRUE(outside.isEmpty()) << "Tab left the sheet for:\n" << outside.join(u'\n').toStdString();
        expectEachShowsFocus(stops);
        expectEachReached(controlsIn(sheetItem), stops);

        // Each sheet has to be gone before the next is opened, or it would still hold the keys and
        // the next round would be walked in the wrong one.
        QTest::keyClick(window, Qt::Key_Escape);
        // Looked up by name again because a sheet opened by its button or shortcut left no pointer
        // to it above.
        const QObject *sheet = window->findChild<QObject *>(name);
        EXPECT_TRUE(QTest::qWaitFor([sheet] { return !sheet->property("visible").toBool(); }));
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A colour or a weekday of the habit editor chosen with Space keeps the keys on it: the sheet
// updates its rows in place.
TEST_F(KeyboardNavigationTest, ChoosingAHabitsColourOrWeekdayByKeyKeepsTheFocusOnIt)
{
    open(AppSection::Habits);
    WindowFixture::settle();
    QQuickItem *newHabit = SceneItems::visibleNamed(window->contentItem(), u"newHabitButton"_s);
    ASSERT_NE(newHabit, nullptr);
    SceneItems::click(window, newHabit);
    WindowFixture::settle();
    // A reference to the controller itself, so the colour and weekdays read further down are those
    // of the moment and not of the time the sheet opened.
    const HabitEditController &editor = *fixture.windows->habits().editor();
    ASSERT_TRUE(editor.isOpen());

    // The first swatch is the new habit's colour already: the second one changes it.
    ASSERT_TRUE(tabTo(u"habitColorSwatch"_s));
    QTest::keyClick(window, Qt::Key_Tab);
    WindowFixture::settle();
    QQuickItem *swatch = focused();
    // One more Tab is still in a swatch, so each swatch of this sheet is a stop of its own, unlike
    // those of the list editor.
    ASSERT_TRUE(focusIsIn(u"habitColorSwatch"_s));
    const QString colour = editor.colorHex();
    QTest::keyClick(window, Qt::Key_Space);
    WindowFixture::settle();
    EXPECT_NE(editor.colorHex(), colour);
    // The same item object must have the focus, not just one at the same place: rows built anew on
    // the change would give another pointer and fail here.
    EXPECT_EQ(focused(), swatch) << (focused() ? describe(focused()).toStdString() : "nothing");

    ASSERT_TRUE(tabTo(u"habitWeekdayCell"_s));
    QQuickItem *weekday = focused();
    QTest::keyClick(window, Qt::Key_Space);
    WindowFixture::settle();
    EXPECT_EQ(editor.draft().weekdays.size(), 1);
    EXPECT_EQ(focused(), weekday) << (focused() ? describe(focused()).toStdString() : "nothing");
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A new habit opens with the keys in its name and Return there creates it; Return on a focused
// Cancel presses Cancel, not the sheet's default, and creates nothing.
TEST_F(KeyboardNavigationTest, ANewHabitIsNamedAndCreatedByTheKeys)
{
    open(AppSection::Habits);
    ModelContext &context = fixture.container->mainContext();
    // The order matters: the first pass creates the habit and the second cancels with the same
    // name typed. From n habits the count goes to n + 1 and then stays there, and exactly one is
    // named "Stretch" after either pass.
    for (const bool cancelled : { false, true }) {
        SCOPED_TRACE(cancelled ? "Return on Cancel" : "Return in the name");
        const qsizetype habits = context.fetch<Habit>().valueOr({}).size();
        ASSERT_TRUE(tabTo(u"newHabitButton"_s));
        QTest::keyClick(window, Qt::Key_Space);
        // Waits for the sheet to be fully open, since the name field must have the focus before
        // anything is typed.
        ASSERT_NE(openPopupItem(u"habitEditSheet"_s), nullptr);
        WindowFixture::settle();
        ASSERT_TRUE(focusIsIn(u"habitNameField"_s)) << (focused() ? describe(focused()).toStdString() : "nothing");
        SceneItems::type(window, u"Stretch"_s);
        const auto cancelHasTheKeys = [this] { return focused() && focused()->property("text") == u"Cancel"_s; };
        // In the first pass "cancelled" is false, so the loop presses nothing and the keys stay in
        // the name field.
        for (int press = 0; cancelled && press < 100 && !cancelHasTheKeys(); ++press)
            QTest::keyClick(window, Qt::Key_Tab);
        // Guards both passes: Cancel must have the keys when it is to be pressed and must not have
        // them when Return is to create the habit.
        ASSERT_EQ(cancelHasTheKeys(), cancelled);

        QTest::keyClick(window, Qt::Key_Return);
        WindowFixture::settle();

        const QList<Habit *> saved = context.fetch<Habit>().valueOr({});
        EXPECT_EQ(saved.size(), cancelled ? habits : habits + 1);
        EXPECT_EQ(std::ranges::count_if(saved, [](const Habit *habit) { return habit->name() == u"Stretch"; }), 1);
        EXPECT_FALSE(window->findChild<QObject *>(u"habitEditSheet"_s)->property("visible").toBool());
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Selects a task with rich content so that its detail panel shows, then compares the panel's
// controls with a round through the whole window.
TEST_F(KeyboardNavigationTest, TabReachesEveryControlOfTheTaskDetailPanel)
{
    fixture.appState.setSidebarSelection(SidebarItem::all());
    open(AppSection::Tasks);
    TaskItem *task = DetailScene::richTask(fixture.container->mainContext());
    // Selecting the task is what brings up the panel, so it has to be settled before the panel is
    // looked for.
    fixture.appState.setSelectedTaskID(task->id());
    WindowFixture::settle();
    QQuickItem *panel = SceneItems::visibleNamed(window->contentItem(), u"taskDetailView"_s);
    ASSERT_NE(panel, nullptr);

    const QList<Stop> stops = tabRound();

    // The round covers the window, but only the stops in the panel are checked for their ring
    // here. Reach is still checked against the full round below.
    const QList<Stop> inPanel = [&] {
        QList<Stop> found;
        std::ranges::copy_if(stops, std::back_inserter(found),
                             [panel](const Stop &stop) { return isWithin(stop.item, panel); });
        return found;
    }();
    ASSERT_FALSE(inPanel.isEmpty());
    expectEachShowsFocus(inPanel);
    expectEachReached(controlsIn(panel), stops);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Escape in "Add subtask" empties it and hands the keys back to the task list on the task's row,
// so what is typed next makes no subtask.
TEST_F(KeyboardNavigationTest, EscapeInAddSubtaskGivesTheKeysBackToTheList)
{
    fixture.appState.setSidebarSelection(SidebarItem::all());
    open(AppSection::Tasks);
    TaskItem *task = DetailScene::richTask(fixture.container->mainContext());
    fixture.appState.setSelectedTaskID(task->id());
    WindowFixture::settle();
    // The count is compared with itself later, so the test holds however many subtasks the task
    // comes with.
    const qsizetype subtasks = task->subtasks().size();
    ASSERT_TRUE(tabTo(u"newSubtaskField"_s));
    SceneItems::type(window, u"Half a tho"_s);
    QTest::keyClick(window, Qt::Key_Escape);
    WindowFixture::settle();

    // Both halves count: the keys are in the list, and the task is still the selected one, so
    // Escape did not close the panel by dropping the selection.
    EXPECT_TRUE(focusIsIn(u"taskList"_s)) << describe(focused()).toStdString();
    EXPECT_EQ(fixture.appState.selectedTaskID(), task->id());
    QQuickItem *field = SceneItems::visibleNamed(window->contentItem(), u"newSubtaskField"_s);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->property("text").toString().isEmpty());
    // Types on and presses Return as someone would who missed that the field was left. Had the
    // focus stayed in the field, this would add a subtask and change the count.
    SceneItems::type(window, u"ught"_s);
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    EXPECT_EQ(task->subtasks().size(), subtasks);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}
} // namespace

// No Tab is pressed before Escape, so the key has to work from wherever the click left the focus.
TEST_F(KeyboardNavigationTest, EscapeClosesTheActivityFeedOpenedWithTheMouse)
{
    open(AppSection::Tasks);
    QQuickItem *button = SceneItems::visibleNamed(window->contentItem(), u"activityRailButton"_s);
    ASSERT_NE(button, nullptr);
    SceneItems::click(window, button);
    ASSERT_TRUE(fixture.appState.activityPresented());

    QTest::keyClick(window, Qt::Key_Escape);
    WindowFixture::settle();

    EXPECT_FALSE(fixture.appState.activityPresented());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Each dialog opens with the keys on a button that shows them, so Return answers it: Cancel
// where it asks before something destructive.
TEST_F(KeyboardNavigationTest, EveryDialogOpensWithItsKeysOnAButtonThatReturnPresses)
{
    ModelContext &context = fixture.container->mainContext();
    // A task in the trash gives the dialog for emptying it something to delete. Without it the
    // count at the end would be the same whichever button Return pressed.
    TaskBuilder(context).titled(u"Old idea"_s).build()->setIsInTrash(true);
    const qsizetype tasks = context.fetch<TaskItem>().valueOr({}).size();
    open(AppSection::Tasks);
    const struct {
        const char16_t *dialog;
        AppSection section;
        const char16_t *button;
    } dialogs[] = {
        { u"emptyTrashDialog", AppSection::Tasks, u"Cancel" },
        { u"deleteFilterDialog", AppSection::Tasks, u"Cancel" },
        { u"recoverySheet", AppSection::Tasks, u"Done" },
        { u"giveUpDialog", AppSection::Pomodoro, u"Keep Focusing" },
        { u"groveShop", AppSection::Pomodoro, u"Close shop" },
    };
    // Started before the loop, which identifies the buttons by the names in their accessibility
    // nodes.
    ScreenReader::start();
    for (const auto &d : dialogs) {
        const QString name = QString::fromUtf16(d.dialog);
        SCOPED_TRACE(name.toStdString());
        fixture.appState.setSection(d.section);
        WindowFixture::settle();
        QObject *dialog = SceneItems::builtSheet(window, name);
        ASSERT_NE(dialog, nullptr);
        QMetaObject::invokeMethod(dialog, "open");
        ASSERT_NE(openPopupItem(name), nullptr);
        WindowFixture::settle();

        QQuickItem *keys = focused();
        ASSERT_NE(keys, nullptr);
        const QAccessibleInterface *node = ScreenReader::nodeOf(keys);
        ASSERT_NE(node, nullptr);
        // The accessible name is compared and not a "text" property, so a button that shows no
        // text can be told as well.
        EXPECT_EQ(node->text(QAccessible::Name), QString::fromUtf16(d.button)) << describe(keys).toStdString();
        EXPECT_TRUE(showsFocus(keys));
        QTest::keyClick(window, Qt::Key_Return);
        // Waits until the dialog is gone, so the next one is not opened while this one still has
        // the keys.
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->property("visible").toBool(); }));
    }
    // These two tell which answer was given: nothing was deleted from the store, and the timer's
    // phase is idle.
    EXPECT_EQ(context.fetch<TaskItem>().valueOr({}).size(), tasks);
    EXPECT_EQ(fixture.focusEngine.phase(), FocusEngine::Phase::Idle);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Space presses the timer's main button from anywhere on the page, but a control that shows the
// keys takes its own.
TEST_F(KeyboardNavigationTest, SpaceOnTheFocusPageGoesToTheControlThatShowsTheKeys)
{
    open(AppSection::Pomodoro);
    WindowFixture::settle();
    // Pressed without moving the focus first, so it is the page that takes the key and starts the
    // timer.
    QTest::keyClick(window, Qt::Key_Space);
    WindowFixture::settle();
    ASSERT_EQ(fixture.focusEngine.phase(), FocusEngine::Phase::Running);

    ASSERT_TRUE(tabTo(u"timerGiveUpButton"_s));
    QTest::keyClick(window, Qt::Key_Space);
    WindowFixture::settle();

    // Space must do one thing only: the dialog opens, and the phase stays Running because the main
    // button did not take the same press.
    EXPECT_NE(openPopupItem(u"giveUpDialog"_s), nullptr);
    EXPECT_EQ(fixture.focusEngine.phase(), FocusEngine::Phase::Running);

    // Return keeps focusing; the keys come back to "Give Up" with its ring, so Space asks again
    // rather than pausing the timer.
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    // Checks that the dialog has closed. It has to outwait the helper's timeout to give null, so
    // this line takes some seconds when the test passes.
    ASSERT_EQ(openPopupItem(u"giveUpDialog"_s), nullptr);
    QQuickItem *giveUp = window->activeFocusItem();
    ASSERT_NE(giveUp, nullptr);
    EXPECT_EQ(giveUp->objectName(), u"timerGiveUpButton"_s);
    EXPECT_TRUE(showsFocus(giveUp));
    QTest::keyClick(window, Qt::Key_Space);
    WindowFixture::settle();
    EXPECT_NE(openPopupItem(u"giveUpDialog"_s), nullptr);
    EXPECT_EQ(fixture.focusEngine.phase(), FocusEngine::Phase::Running);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The habit list is one Tab stop: the arrows walk the habits and their week, Space checks in.
TEST_F(KeyboardNavigationTest, HabitsAreCheckedInFromTheListByTheKeys)
{
    fixture.seedHabits();
    open(AppSection::Habits);
    WindowFixture::settle();
    HabitsSection &habits = fixture.windows->habits();
    const Calendar &days = fixture.calendar.calendar();
    // Taken from the fixture's clock, so the day the test is run on does not matter. The date is
    // moved back and then turned into a start of day: a clock at 09:00 on the 10th gives the start
    // of the 9th. Taking 24 hours off would miss it where a day is longer or shorter.
    const QDateTime yesterday = days.startOfDay(days.dateOf(fixture.clock.now()).addDays(-1));
    // Counts the entries for that day, as a habit can be checked in more than once on it.
    const auto checkInsYesterday = [&](const Habit *habit) { return habit->checkInDays().count(yesterday); };

    ASSERT_TRUE(tabTo(u"habitList"_s));
    // Down walks to the habit and Left goes from today to the day before in its week. The checks
    // below confirm both, so a change to the seeded habits or their order shows there first.
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Left);
    WindowFixture::settle();
    Habit *water = habits.selectedHabit();
    ASSERT_NE(water, nullptr);
    ASSERT_EQ(water->name(), u"Drink water"_s);
    // The keys show on the day they are on: yesterday's dot of the selected row.
    const QQuickItem *dot = SceneItems::firstVisible(
        window->contentItem(), [](const QQuickItem &item) { return item.property("keyCurrent").toBool(); });
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->property("day").value<HabitDay>().date, days.dateOf(yesterday));
    // showsFocus takes an item that is not const, though it only reads from it, hence the cast.
    EXPECT_TRUE(showsFocus(const_cast<QQuickItem *>(dot)));
    const qsizetype before = checkInsYesterday(water);

    QTest::keyClick(window, Qt::Key_Space);
    WindowFixture::settle();
    EXPECT_EQ(checkInsYesterday(water), before + 1);
    // Shift with Return takes back one check-in, so the count goes, for example, from 2 to 3 with
    // Space and back to 2, not to 0.
    QTest::keyClick(window, Qt::Key_Return, Qt::ShiftModifier);
    WindowFixture::settle();
    EXPECT_EQ(checkInsYesterday(water), before);
    EXPECT_TRUE(focusIsIn(u"habitList"_s));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The arrows change the calendar's mode and leave the keys on the switch for the next press.
TEST_F(KeyboardNavigationTest, TheCalendarsModeSwitchKeepsTheKeysAsTheModeChanges)
{
    // The walk starts from Month, so the three presses of Right below meet Week, Day and Agenda in
    // that order.
    fixture.appState.setCalendarMode(CalendarMode::Month);
    open(AppSection::Calendar);
    ASSERT_TRUE(tabTo(u"calendarModePicker"_s));

    // The switch is reached with Tab only once, before the loop. If a change of mode took the
    // focus away, the next press would go elsewhere and both checks would tell.
    for (const CalendarMode mode : { CalendarMode::Week, CalendarMode::Day, CalendarMode::Agenda }) {
        QTest::keyClick(window, Qt::Key_Right);
        WindowFixture::settle();
        EXPECT_EQ(fixture.appState.calendarMode(), mode);
        EXPECT_TRUE(focusIsIn(u"calendarModePicker"_s)) << describe(focused()).toStdString();
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Keys that a click sent along showed their ring: the calendar's days after a rail click or after
// Settings closed by a click, the matrix's first row, the scope picker. A ring shows
// for the keyboard's focus only, and the next key brings it back.
TEST_F(KeyboardNavigationTest, AClickLeavesNoRingWhereTheKeysGoAndAKeyBringsItBack)
{
    // Gives the matrix a task, so there is a row for the focus to land on after the rail click.
    TaskBuilder(fixture.container->mainContext()).titled(u"Plan the trip"_s).priority(3).build();
    open(AppSection::Tasks);
    const auto click = [this](QQuickItem *item) {
        ASSERT_NE(item, nullptr);
        // The click goes to a position in the window, so the layout has to be done first or the
        // item could move from under it.
        WindowFixture::waitForLayout(*window);
        SceneItems::click(window, item);
        WindowFixture::settle();
    };
    const auto railButton = [this](AppSection section) {
        return SceneItems::firstVisible(window->contentItem(), [section](const QQuickItem &item) {
            const QVariant shown = item.property("section");
            // The class name is matched by its start because the engine adds a suffix to the names
            // of QML types. isValid is needed because an invalid variant converts to 0, so an item
            // without the property would pass for the section whose value is 0.
            return QByteArray(item.metaObject()->className()).startsWith("RailButton") && shown.isValid()
                && shown.toInt() == int(section);
        });
    };

    {
        SCOPED_TRACE("a rail click to the calendar");
        click(railButton(AppSection::Calendar));
        ASSERT_TRUE(QTest::qWaitFor([this] { return focusIsIn(u"calendarModeView"_s); }))
            << describe(focused()).toStdString();
        // Focus without a ring is what a click should leave. The key pressed next keeps the focus
        // in the same view and makes the ring appear.
        EXPECT_FALSE(showsFocus(focused()));
        QTest::keyClick(window, Qt::Key_Right);
        WindowFixture::settle();
        EXPECT_TRUE(focusIsIn(u"calendarModeView"_s));
        EXPECT_TRUE(showsFocus(focused()));
    }
    {
        SCOPED_TRACE("Settings closed by a click");
        fixture.appState.setSettingsPresented(true);
        QQuickItem *close = nullptr;
        // The button is assigned inside the condition, as it exists only once the sheet has been
        // built; the wait ends with the pointer set.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return (close = SceneItems::visibleNamed(window->contentItem(), u"settingsCloseButton"_s)) != nullptr;
        }));
        click(close);
        ASSERT_TRUE(QTest::qWaitFor([this] { return focusIsIn(u"calendarModeView"_s); }))
            << describe(focused()).toStdString();
        // The block before ended with a key and a visible ring, so this also shows that a click
        // takes an existing ring away.
        EXPECT_FALSE(showsFocus(focused()));
    }
    {
        SCOPED_TRACE("a rail click to the matrix");
        click(railButton(AppSection::Matrix));
        ASSERT_TRUE(QTest::qWaitFor([this] { return fixture.appState.section() == AppSection::Matrix; }));
        ASSERT_NE(focused(), nullptr);
        EXPECT_FALSE(showsFocus(focused())) << describe(focused()).toStdString();
        // Looks through the whole window, so a ring on an item other than the one with the focus
        // is found too.
        EXPECT_TRUE(SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
                        return item.objectName() == u"focusRing" && item.width() > 0;
                    }).isEmpty());
    }
    {
        SCOPED_TRACE("a click on the scope picker");
        click(railButton(AppSection::Tasks));
        QList<QQuickItem *> scopes;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            scopes = SceneItems::allVisible(
                window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"scopeSegment"; });
            // The second segment is the one clicked, so at least two have to be visible before the
            // list is used.
            return scopes.size() >= 2;
        }));
        click(scopes.at(1));
        EXPECT_FALSE(showsFocus(scopes.at(1)));
        EXPECT_TRUE(SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
                        return item.objectName() == u"focusRing" && item.width() > 0;
                    }).isEmpty());
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A ring shows where the keys are while the keyboard is in use, and only then: whatever a click
// opens or gives the keys to shows none, nor does the section a widget's link brings forward
// after keys; what a key opens shows it, also a shortcut's sheet after a click.
TEST_F(KeyboardNavigationTest, RingsShowAfterKeysAndNeverAfterAClickOrAComingForward)
{
    TaskBuilder(fixture.container->mainContext()).titled(u"Old idea"_s).build()->setIsInTrash(true);
    open(AppSection::Tasks);
    // Connects the shell's request to be activated with raising the window, which the widget link
    // at the end of the table depends on.
    QObject::connect(&fixture.shell, &ApplicationShell::activationRequested, fixture.windows.get(),
                     &MainWindows::raiseWindow);
    // Lists the rings showing anywhere in the window, each described by its parent, the control it
    // belongs to.
    const auto shownRings = [this] {
        QStringList rings;
        for (const QQuickItem *ring : SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
                 return item.objectName() == u"focusRing" && item.width() > 0;
             }))
            rings.append(describe(ring->parentItem()));
        return rings;
    };
    // Waits for the item to appear and returns whether it could be clicked, so that steps can be
    // joined with && and stop at the first that fails.
    const auto clickNamed = [this](const QString &name) {
        QQuickItem *item = nullptr;
        if (!QTest::qWaitFor([&] { return (item = SceneItems::visibleNamed(window->contentItem(), name)) != nullptr; }))
            return false;
        SceneItems::click(window, item);
        WindowFixture::settle();
        return true;
    };
    const auto popupIs = [this](const QString &name, bool opened) {
        return QTest::qWaitFor([&] {
            const QObject *popup = window->findChild<QObject *>(name);
            // Opening is awaited on "opened" and closing on "visible", so either way the
            // transition is over. A popup that does not exist meets neither and gives false after
            // the wait.
            return popup && popup->property(opened ? "opened" : "visible").toBool() == opened;
        });
    };
    const auto key = [this](Qt::Key pressed, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window, pressed, modifiers);
        WindowFixture::settle();
        // Always true, so a key press can stand in a chain of conditions.
        return true;
    };
    // A click that opens nothing: on the rail's button of the section shown.
    const auto clickTheTasksButton = [this] {
        QQuickItem *button = SceneItems::firstVisible(window->contentItem(), [](const QQuickItem &item) {
            const QVariant shown = item.property("section");
            return QByteArray(item.metaObject()->className()).startsWith("RailButton") && shown.isValid()
                && shown.toInt() == int(AppSection::Tasks);
        });
        if (!button)
            return false;
        SceneItems::click(window, button);
        WindowFixture::settle();
        return true;
    };
    // The places run in order and build on each other. The grove shop is left open by one place so
    // that the next can click its close button, and the confirmation by keys finds the trash still
    // selected by the one before. Moving or removing an entry can break those after it.
    const struct Place {
        const char *name;
        std::function<bool()> reach;
        // Whether a ring shows afterwards, on the control with the keys alone; else none anywhere.
        bool ringShows;
        std::function<bool()> leave;
    } places[] = {
        { "Settings from the gear",
          [&] { return clickNamed(u"settingsRailButton"_s) && popupIs(u"settingsSheet"_s, true); }, false,
          [&] { return key(Qt::Key_Escape) && popupIs(u"settingsSheet"_s, false); } },
        { "Settings by its shortcut after a click",
          [&] {
              // The click comes first to put the window in the state after a pointer was used; the
              // shortcut then has to bring the ring back.
              return clickTheTasksButton() && key(Qt::Key_Comma, Qt::ControlModifier)
                  && popupIs(u"settingsSheet"_s, true);
          },
          true, [&] { return key(Qt::Key_Escape) && popupIs(u"settingsSheet"_s, false); } },
        { "the grove shop from the points chip",
          [&] {
              fixture.appState.setSection(AppSection::Pomodoro);
              return clickNamed(u"pointsButton"_s) && popupIs(u"groveShop"_s, true);
          },
          false, [] { return true; } },
        { "the grove shop's close button",
          [&] { return clickNamed(u"shopCloseButton"_s) && popupIs(u"groveShop"_s, false); }, false,
          [] { return true; } },
        { "a confirmation opened by a click",
          [&] {
              fixture.appState.setSidebarSelection(SidebarItem::trash());
              fixture.appState.setSection(AppSection::Tasks);
              return clickNamed(u"emptyTrashButton"_s) && popupIs(u"emptyTrashDialog"_s, true);
          },
          false, [&] { return key(Qt::Key_Escape) && popupIs(u"emptyTrashDialog"_s, false); } },
        { "a confirmation opened by keys",
          [&] { return tabTo(u"emptyTrashButton"_s) && key(Qt::Key_Space) && popupIs(u"emptyTrashDialog"_s, true); },
          true, [&] { return key(Qt::Key_Escape) && popupIs(u"emptyTrashDialog"_s, false); } },
        { "the scope picker a widget's link brings forward after keys",
          [&] {
              fixture.appState.setSidebarSelection(SidebarItem::all());
              // A ring must be showing before the link is opened, or finding none afterwards would
              // prove nothing.
              if (!tabTo(u"scopeSegment"_s) || shownRings().isEmpty())
                  return false;
              fixture.shell.openLink(u"quorvale://today"_s);
              // Lets the window come forward, and what Qt says about it be captured, before the
              // warnings are looked at. They are cleared only if every one of them is about
              // raise(), so any other warning is kept and fails the check at the end.
              WindowFixture::settle();
              // Offscreen Qt raises no window, and says so.
              if (std::ranges::all_of(warnings.warnings(),
                                      [](const QString &warning) { return warning.contains(u"support raise()"_s); }))
                  warnings.clear();
              return true;
          },
          false, [] { return true; } },
    };
    for (const Place &place : places) {
        SCOPED_TRACE(place.name);
        ASSERT_TRUE(place.reach()) << describe(focused()).toStdString();
        WindowFixture::settle();
        const QStringList rings = shownRings();
        if (place.ringShows) {
            ASSERT_NE(focused(), nullptr);
            EXPECT_TRUE(showsFocus(focused())) << describe(focused()).toStdString();
            // Exactly one ring, so no second control claims the keys. It also covers what
            // showsFocus lets through: a text field passes there without a ring.
            EXPECT_EQ(rings.size(), 1) << rings.join(u'\n').toStdString();
        } else {
            EXPECT_TRUE(rings.isEmpty()) << rings.join(u'\n').toStdString();
        }
        // Runs after the checks and asserts that the place was left, since a popup still open
        // would take the keys or clicks of the next one.
        ASSERT_TRUE(place.leave());
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A filled control's ring stands off its fill, so it shows beside a fill of its own colour.
TEST_F(KeyboardNavigationTest, TheFocusRingOfAFilledControlStandsOffItsFill)
{
    fixture.seedHabits();
    open(AppSection::Tasks);
    for (const auto &[section, control] : { std::pair { AppSection::Habits, u"newHabitButton"_s },
                                            std::pair { AppSection::Pomodoro, u"primaryButton"_s } }) {
        SCOPED_TRACE(control.toStdString());
        fixture.appState.setSection(section);
        WindowFixture::settle();
        ASSERT_TRUE(tabTo(control));
        QQuickItem *button = focused();
        const QQuickItem *ring =
            SceneItems::firstVisible(button, [](const QQuickItem &item) { return item.objectName() == u"focusRing"; });
        ASSERT_NE(ring, nullptr);
        // The button's own rectangle stands for its fill. Both it and the ring are mapped to the
        // scene so that they can be compared.
        const QRectF fill = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        // "border" is a grouped property, an object with its own properties, so its width is read
        // in two steps.
        const double border = ring->property("border").value<QObject *>()->property("width").toDouble();
        // Taking the border off each side gives the inner edge of the ring. A button of 100 by 30
        // at 50,50 with a ring of 106 by 36 at 47,47 and a border of 2 gives 102 by 32 at 49,49.
        // One pixel less on each side is exactly the button, so a gap of one pixel just passes.
        const QRectF inside = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()))
                                  .adjusted(border, border, -border, -border);
        // At least a pixel of the window between the fill and the ring on every side.
        EXPECT_TRUE(inside.adjusted(1, 1, -1, -1).contains(fill))
            << "fill " << fill.x() << "," << fill.y() << " " << fill.width() << "x" << fill.height() << ", ring "
            << inside.x() << "," << inside.y();
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}
