/*
 * Drives an offscreen application window with synthetic mouse and key events and checks what ends
 * up in the model context, the filter editor and the app state. The fixture opens the window and
 * offers helpers that find items by object name, click them, type and query the store. A test
 * opens its sheet by a click or by name, waits until it is usable, acts on it, then reads the
 * stored records back. Waiting and settling matter because popups, focus and list rows arrive over
 * several event loop turns. Each test ends by requiring that no QML warnings were captured.
 */
#include "app/qmlsingletons.h"
#include "app/tasks/filtereditorcontroller.h"
#include "app/tasks/taskviews.h"
#include "core/models/savedfilter.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqml.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The sheets of the task list's header and the tray panel's quick-add field, driven through
// their real QML offscreen.
class TaskSheetsViewTest : public ::testing::Test {
protected:
    // The sidebar selection is set before the window opens, so the QML loads with it in place. A
    // fatal assertion can't be used in a constructor, so a window that fails to open is recorded
    // as a failure together with the QML warnings, and each test asserts the window again before
    // touching it.
    TaskSheetsViewTest()
    {
        fixture.appState.setSidebarSelection(SidebarItem::all());
        window = fixture.openWindow();
        if (!window)
            ADD_FAILURE() << warnings.report();
    }

    [[nodiscard]] ModelContext &context() const { return fixture.container->mainContext(); }
    // Null when no visible item carries the name, so callers check the result or poll until it
    // appears.
    [[nodiscard]] QQuickItem *visible(const QString &name) const
    {
        return SceneItems::visibleNamed(window->contentItem(), name);
    }
    // The fatal assertion returns from this helper only, so after a missing item the calling test
    // carries on with its next line.
    void click(const QString &name) const
    {
        QQuickItem *item = visible(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        SceneItems::click(window, item);
    }
    // Keys go to the window, which hands them to whichever item has the active focus; the target
    // must hold the focus before this is called.
    void type(const QByteArray &keys) const
    {
        for (const char key : keys)
            QTest::keyClick(window, key);
        WindowFixture::settle();
    }
    // Sheets are popups, outside the tree of items.
    [[nodiscard]] bool isOpen(const QString &sheetName) const
    {
        // A popup's opened property turns true only once its enter transition has finished, so a
        // sheet still animating in reads as closed. So does a name that matches no object.
        const QObject *sheet = window->findChild<QObject *>(sheetName);
        return sheet && sheet->property("opened").toBool();
    }
    // Matches the whole title exactly. A failed fetch gives an empty list, which the size checks
    // in the tests then report.
    [[nodiscard]] QList<TaskItem *> tasksTitled(const QString &title) const
    {
        QList<TaskItem *> found;
        for (TaskItem *task : context().fetch<TaskItem>().valueOr({})) {
            if (task->title() == title)
                found.append(task);
        }
        return found;
    }

    // Declared before the fixture, so it is built first and destroyed last and also covers the
    // loading and the teardown of the window.
    QmlWarningCapture warnings;
    WindowFixture fixture;
    QQuickWindow *window = nullptr;
};
} // namespace

TEST_F(TaskSheetsViewTest, ANewSavedFilterIsNamedCreatedAndShown)
{
    ASSERT_NE(window, nullptr);

    click(u"filterButton"_s);
    ASSERT_TRUE(isOpen(u"filterEditorSheet"_s));
    QQuickItem *name = visible(u"filterNameField"_s);
    ASSERT_NE(name, nullptr);
    // The sheet has to move the focus to the name field by itself; typing any earlier would send
    // the letters elsewhere.
    ASSERT_TRUE(QTest::qWaitFor([name] { return name->hasActiveFocus(); }, 2000));
    type("Deep work");
    click(u"filterSaveButton"_s);

    const QList<SavedFilter *> filters = context().fetch<SavedFilter>().valueOr({});
    const auto made = std::find_if(filters.cbegin(), filters.cend(),
                                   [](const SavedFilter *f) { return f->name() == u"Deep work"_s; });
    ASSERT_NE(made, filters.cend());
    // Saving also navigates: the sidebar must select the new filter by the id of the stored
    // record.
    EXPECT_EQ(fixture.appState.sidebarSelection(), SidebarItem::filter((*made)->id()));
    EXPECT_FALSE(isOpen(u"filterEditorSheet"_s));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The sheet's choices answer the mouse and the keys: a date segment takes a click and the arrow
// keys, the sharing list opens and takes a click on an entry, the check box a click, and Return
// on the focused primary button saves.
TEST_F(TaskSheetsViewTest, TheFilterSheetsChoicesTakeClicksAndKeys)
{
    ASSERT_NE(window, nullptr);
    click(u"filterButton"_s);
    ASSERT_TRUE(isOpen(u"filterEditorSheet"_s));
    FilterEditorController *editor = TaskViewsForeign::s_instance->filterEditor();
    // The name is set on the controller directly, since this test is about the other fields; it
    // serves to find the saved record at the end.
    editor->setName(u"Soon"_s);

    QQuickItem *scopes = visible(u"filterDateScopes"_s);
    ASSERT_NE(scopes, nullptr);
    QQuickItem *today = SceneItems::visibleButtonShowing(scopes, u"Today"_s);
    ASSERT_NE(today, nullptr);
    SceneItems::click(window, today);
    EXPECT_EQ(editor->dateScope(), u"today"_s);
    EXPECT_TRUE(scopes->hasActiveFocus()) << "the click hands the segments the keys";
    // From today, Right reaches next7, a second Right goes one segment further and Left comes back
    // to next7, so both directions are exercised by one final check.
    QTest::keyClick(window, Qt::Key_Right);
    QTest::keyClick(window, Qt::Key_Right);
    QTest::keyClick(window, Qt::Key_Left);
    WindowFixture::settle();
    EXPECT_EQ(editor->dateScope(), u"next7"_s);

    QQuickItem *sharing = visible(u"filterSharingBox"_s);
    ASSERT_NE(sharing, nullptr);
    // The click lands at the item's place in the window, so the box has to be scrolled into the
    // visible part of the sheet first.
    SceneItems::scrollIntoView(sharing);
    SceneItems::click(window, sharing);
    // A drop-down opens in the window's overlay, outside the sheet's items.
    QQuickItem *entries = sharing->property("popup").value<QObject *>()->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(entries, nullptr);
    // The list grows to its entries over a few frames.
    QQuickItem *personal = nullptr;
    // The condition stores the button as it looks for it, so once the wait succeeds the pointer is
    // set and can be clicked without a second search.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (personal = SceneItems::visibleButtonShowing(entries, u"Personal only"_s)) != nullptr; }, 3000))
        << "the list of sharing scopes opens";
    SceneItems::click(window, personal);
    EXPECT_EQ(editor->sharing(), u"personal"_s);
    EXPECT_EQ(visible(u"filterSharingBox"_s)->property("displayText").toString(), u"Personal only"_s);

    QQuickItem *includeCompleted = visible(u"filterIncludeCompleted"_s);
    ASSERT_NE(includeCompleted, nullptr);
    // The starting value is remembered rather than assumed, so the check is that one click flips
    // it, whatever the default is.
    const bool included = editor->includeCompleted();
    click(u"filterIncludeCompleted"_s);
    EXPECT_NE(editor->includeCompleted(), included);

    // Return is delivered to the focused item, so the button must hold the focus before the key is
    // sent.
    visible(u"filterSaveButton"_s)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    EXPECT_FALSE(isOpen(u"filterEditorSheet"_s));
    const QList<SavedFilter *> filters = context().fetch<SavedFilter>().valueOr({});
    const auto made =
        std::find_if(filters.cbegin(), filters.cend(), [](const SavedFilter *f) { return f->name() == u"Soon"_s; });
    ASSERT_NE(made, filters.cend());
    // Read from the stored record and not from the editor, which shows that the choices made above
    // survived the save.
    EXPECT_EQ((*made)->criteria().dateScope, u"next7"_s);
    EXPECT_EQ((*made)->criteria().sharing, u"personal"_s);
    EXPECT_NE((*made)->criteria().includeCompleted, included);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

TEST_F(TaskSheetsViewTest, PastedTextBecomesTheTasksItProposes)
{
    ASSERT_NE(window, nullptr);

    click(u"templatesButton"_s);
    click(u"addFromTextItem"_s);
    ASSERT_TRUE(isOpen(u"captureTextSheet"_s));
    QQuickItem *area = visible(u"captureTextArea"_s);
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([area] { return area->hasActiveFocus(); }, 2000));
    // One line carries both parts: "Dentist" becomes the title and "March 13" the due date. The
    // year is not typed, yet the task must come out as due in 2026.
    type("Dentist March 13");
    // The list lays itself out once it has rows; on a busy machine that takes a few frames.
    ASSERT_TRUE(QTest::qWaitFor([this] { return visible(u"captureProposals"_s) != nullptr; }, 3000))
        << "typed: " << TaskViewsForeign::s_instance->capture()->text().toStdString();
    click(u"captureAddButton"_s);

    const QList<TaskItem *> made = tasksTitled(u"Dentist"_s);
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first()->dueDate(), fixture.calendar.at(2026, 3, 13));
    EXPECT_EQ(made.first()->list(), nullptr);
    EXPECT_FALSE(isOpen(u"captureTextSheet"_s));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

TEST_F(TaskSheetsViewTest, TheTrayFieldTakesTheFocusAndAddsALineOnReturn)
{
    ASSERT_NE(window, nullptr);
    // The window's own engine is used, so the field shares its QML singletons with the rest of the
    // scene.
    QQmlComponent component(qmlEngine(window));
    component.setData("import Quorvale\nTrayQuickAddField { x: 20; y: 20; width: 300; z: 100 }",
                      QUrl(u"qrc:/tests/TrayField.qml"_s));
    // This pointer keeps ownership: the parent item set below is only the visual parent and does
    // not delete the field. Being local, the field goes before the fixture closes down.
    std::unique_ptr<QObject> created(component.create());
    auto *field = qobject_cast<QQuickItem *>(created.get());
    ASSERT_NE(field, nullptr) << qPrintable(component.errorString());
    // Until it has a parent item in the window, the field is not part of the scene and can receive
    // no keys. Nothing is clicked afterwards, so the typing below works only if the field takes
    // the focus itself.
    field->setParentItem(window->contentItem());
    WindowFixture::settle();

    type("Buy stamps");
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();

    ASSERT_EQ(tasksTitled(u"Buy stamps"_s).size(), 1);
    QQuickItem *text = SceneItems::visibleNamed(field, u"trayQuickAddField"_s);
    ASSERT_NE(text, nullptr);
    // After adding, the field is empty but still focused, ready for another line, and the
    // placeholder carries the confirmation.
    EXPECT_TRUE(text->hasActiveFocus());
    EXPECT_EQ(text->property("text").toString(), QString());
    EXPECT_EQ(text->property("placeholderText").toString(), u"Added to Inbox"_s);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The template manager reorders with the down and up buttons and by dragging a row's symbol, and
// keeps a name typed when the sheet closes.
TEST_F(TaskSheetsViewTest, TheTemplateManagerReordersByButtonsAndDragAndKeepsTypedNames)
{
    ASSERT_NE(window, nullptr);
    for (const QString &name : { u"Alpha"_s, u"Beta"_s, u"Gamma"_s }) {
        auto *made = context().insert(new TaskTemplate(name));
        // The count of templates after each insert becomes the sort order, so the three start as
        // Alpha, Beta, Gamma.
        made->setSortOrder(double(context().fetch<TaskTemplate>().valueOr({}).size()));
    }
    WindowFixture::settle();
    QObject *sheet = SceneItems::builtSheet(window, u"templateManageSheet"_s);
    ASSERT_NE(sheet, nullptr);
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(QTest::qWaitFor([this] { return isOpen(u"templateManageSheet"_s); }));
    // Reads the order from the store, independent of what the list shows.
    const auto order = [this] {
        FetchDescriptor<TaskTemplate> bySortOrder;
        bySortOrder.sortBy = { SortDescriptor<TaskTemplate>::by(&TaskTemplate::sortOrder) };
        QStringList names;
        for (const TaskTemplate *made : context().fetch(bySortOrder).valueOr({}))
            names.append(made->name());
        return names;
    };
    // The rows from top to bottom: a list keeps its delegates in the order it made them.
    const auto rows = [this] {
        QList<QQuickItem *> found = SceneItems::allVisible(
            window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"templateRow"; });
        std::sort(found.begin(), found.end(), [](const QQuickItem *a, const QQuickItem *b) {
            return SceneItems::sceneRectOf(a).top() < SceneItems::sceneRectOf(b).top();
        });
        return found;
    };
    const auto inRow = [](QQuickItem *row, const QString &name) { return SceneItems::visibleNamed(row, name); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().size() == 3; })) << rows().size();
    EXPECT_NE(visible(u"templateReorderNote"_s), nullptr);
    EXPECT_FALSE(inRow(rows().at(2), u"moveTemplateDown"_s)->isEnabled());

    // Row 0 is Alpha, and moving it down gives Beta, Alpha, Gamma. Row 2 is then still Gamma, and
    // moving it up gives Beta, Gamma, Alpha.
    SceneItems::click(window, inRow(rows().at(0), u"moveTemplateDown"_s));
    EXPECT_EQ(order(), (QStringList { u"Beta"_s, u"Alpha"_s, u"Gamma"_s }));
    SceneItems::click(window, inRow(rows().at(2), u"moveTemplateUp"_s));
    EXPECT_EQ(order(), (QStringList { u"Beta"_s, u"Gamma"_s, u"Alpha"_s }));

    // Gamma's symbol dragged above the first row.
    const QPoint start = SceneItems::centreOf(inRow(rows().at(1), u"templateDragHandle"_s));
    const QPoint end = SceneItems::centreOf(rows().at(0)) - QPoint(0, 6);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // The pointer travels in six steps, the last landing exactly on the end point, so the row sees
    // a gradual drag instead of a single jump.
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(window, start + (end - start) * step / 6);
    QTest::mouseRelease(window, Qt::LeftButton, {}, end);
    WindowFixture::settle();
    EXPECT_EQ(order(), (QStringList { u"Gamma"_s, u"Beta"_s, u"Alpha"_s }));

    ASSERT_FALSE(rows().isEmpty());
    QQuickItem *field = inRow(rows().at(0), u"templateNameField"_s);
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    // End puts the cursor behind the last letter, so the typed "s" makes "Gammas". The sheet is
    // closed without Return, so closing itself has to store the name.
    QTest::keyClick(window, Qt::Key_End);
    type("s");
    QMetaObject::invokeMethod(sheet, "close");
    WindowFixture::settle();
    EXPECT_EQ(order().value(0), u"Gammas"_s);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A proposal whose title is longer than its field shows the title's start, not its end.
TEST_F(TaskSheetsViewTest, AProposalsLongTitleShowsItsStart)
{
    ASSERT_NE(window, nullptr);
    QObject *sheet = SceneItems::builtSheet(window, u"captureTextSheet"_s);
    ASSERT_NE(sheet, nullptr);
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(QTest::qWaitFor([this] { return isOpen(u"captureTextSheet"_s); }));
    TaskViewsForeign::s_instance->capture()->setText(
        u"Bring the signed lease, the deposit receipt and both spare keys to the landlord March 13"_s);
    QQuickItem *title = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (title = visible(u"proposalTitle"_s)) != nullptr; }, 3000));
    // The precondition of the test: a title that fits its field would show its start in any case.
    ASSERT_GT(title->property("contentWidth").toReal(), title->width());

    QRectF first;
    // Asks for the cursor rectangle before the first character, in the field's coordinates. A
    // field scrolled to the end of its text would give a negative x; the first quarter of the
    // width leaves room for padding.
    QMetaObject::invokeMethod(title, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, 0));
    EXPECT_GE(first.x(), 0);
    EXPECT_LT(first.x(), title->width() / 4);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The filter editor's Date segments keep their whole words and a gap between them at a larger
// text size, where they no longer fit on one line and wrap.
TEST_F(TaskSheetsViewTest, TheFilterEditorsDateSegmentsKeepApartAndWhole)
{
    ASSERT_NE(window, nullptr);
    // Enlarged before the sheet opens, so the segments are laid out at the larger size from the
    // start.
    fixture.theme.setTextScale(1.3);
    WindowFixture::settle();
    click(u"filterButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return isOpen(u"filterEditorSheet"_s); }));
    QQuickItem *scopes = visible(u"filterDateScopes"_s);
    ASSERT_NE(scopes, nullptr);
    const QList<QQuickItem *> segments =
        SceneItems::allVisible(scopes, [](const QQuickItem &item) { return item.inherits("QQuickAbstractButton"); });
    ASSERT_GE(segments.size(), 2);
    // The horizontal span of the painted words, assuming they are centred in the label: a label 80
    // wide centred at 100 with text 50 wide spans 75 to 125. Text wider than its label counts as
    // the label's width.
    const auto textExtent = [](const QQuickItem *segment) {
        const auto *label = segment->property("contentItem").value<QQuickItem *>();
        const QRectF box = SceneItems::sceneRectOf(label);
        const qreal painted = std::min(label->property("contentWidth").toReal(), box.width());
        return std::pair { box.center().x() - painted / 2, box.center().x() + painted / 2 };
    };
    for (qsizetype i = 1; i < segments.size(); ++i) {
        SCOPED_TRACE(segments.at(i)->property("text").toString().toStdString());
        // Only neighbours on the same line are compared; where the second has wrapped to a new
        // line, a horizontal gap means nothing.
        if (segments.at(i)->y() == segments.at(i - 1)->y()) {
            EXPECT_GE(textExtent(segments.at(i)).first - textExtent(segments.at(i - 1)).second, 4);
        }
    }
    EXPECT_EQ(SceneItems::cutTexts(scopes), QStringList());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}
