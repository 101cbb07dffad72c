#include "core/models/appsection.h"
#include "core/models/calendarmode.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "tests/app/support/detailscene.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/screenreader.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/taskbuilder.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The window as a screen reader sees it, through the accessible interfaces Qt builds for the
// items, offscreen and without an accessibility bus.
class AccessibilityTest : public ::testing::Test {
protected:
    static void startScreenReader() { ScreenReader::start(); }
    [[nodiscard]] static QAccessibleInterface *interfaceOf(QObject *object) { return ScreenReader::nodeOf(object); }
    [[nodiscard]] static bool isShown(const QQuickItem *item)
    {
        if (item->width() <= 0 || item->height() <= 0)
            return false;
        for (; item; item = item->parentItem()) {
            if (!item->isVisible() || item->opacity() <= 0)
                return false;
        }
        return true;
    }
    [[nodiscard]] static QString describe(const QQuickItem *item)
    {
        QString text = QString::fromLatin1(item->metaObject()->className());
        if (!item->objectName().isEmpty())
            text += u" \""_s + item->objectName() + u'"';
        if (const QString label = item->property("text").toString(); !label.isEmpty())
            text += u" “"_s + label + u"”"_s;
        return text;
    }
    // Whether a reader hears a shown text: by its own name, or as part of the control, row or
    // card it is in, which a reader reads as one by its name; unless the view leaves it, or a part
    // it is in, out on purpose. A symbol's glyph is no text to read, a menu's title is read
    // without its mnemonic's mark, and a field's placeholder with the field.
    [[nodiscard]] static bool isReadAsShown(QQuickItem *text)
    {
        if (QByteArrayView(text->metaObject()->className()).startsWith("SymbolIcon") || isInside(text, "QQuickMenuBar")
            || text->inherits("QQuickPlaceholderText"))
            return true;
        // What holds parts that are each read: a named one of these does not read its texts.
        static const QSet<QAccessible::Role> containers {
            QAccessible::Pane,    QAccessible::Client,   QAccessible::Window,     QAccessible::List,
            QAccessible::Table,   QAccessible::Grouping, QAccessible::Dialog,     QAccessible::PopupMenu,
            QAccessible::ToolBar, QAccessible::Document, QAccessible::PageTabList
        };
        for (QQuickItem *item = text; item; item = item->parentItem()) {
            QAccessibleInterface *node = interfaceOf(item);
            if (node && !containers.contains(node->role()) && !node->text(QAccessible::Name).trimmed().isEmpty())
                return true;
            if (QQmlProperty(item, u"Accessible.ignored"_s, qmlContext(item)).read().toBool())
                return true;
        }
        return false;
    }
    [[nodiscard]] static bool isInside(const QQuickItem *item, const char *className)
    {
        for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (up->inherits(className))
                return true;
        }
        return false;
    }
    // The item a screen reader reaches for what the user can press or type into: the control
    // itself, or the item a pointer area or tap handler sits on; null for anything else.
    [[nodiscard]] static QQuickItem *interactiveItemOf(QObject *object)
    {
        auto *item = qobject_cast<QQuickItem *>(object);
        if (object->inherits("QQuickTapHandler")) {
            // A handler may sit on the face of a control that is one level up.
            auto *face = qobject_cast<QQuickItem *>(object->parent());
            QQuickItem *control = face && !interfaceOf(face) && face->parentItem() ? face->parentItem() : face;
            return control && control->isEnabled() ? control : nullptr;
        }
        if (item == nullptr || !item->isEnabled())
            return nullptr;
        if (item->inherits("QQuickMouseArea")) {
            const QAccessibleInterface *own = interfaceOf(item);
            return own && own->role() != QAccessible::Client ? item : item->parentItem();
        }
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            return isInside(item, "QQuickSpinBox") || isInside(item, "QQuickComboBox") ? nullptr : item;
        for (const char *control : { "QQuickAbstractButton", "QQuickComboBox", "QQuickSpinBox", "QQuickSlider" }) {
            if (item->inherits(control))
                return isInside(item, "QQuickComboBox") || isInside(item, "QQuickSpinBox") ? nullptr : item;
        }
        return nullptr;
    }
    // What is wrong for a screen reader with each shown item the user can press or type into:
    // no interface, no role, no name, or a state it has but does not tell.
    [[nodiscard]] static QStringList faultsUnder(QQuickItem *root)
    {
        QStringList faults;
        QSet<QQuickItem *> seen;
        std::function<void(QObject *)> visit = [&](QObject *object) {
            if (QQuickItem *item = interactiveItemOf(object); item && isShown(item) && !seen.contains(item)) {
                seen.insert(item);
                if (const QString fault = faultOf(item); !fault.isEmpty())
                    faults.append(describe(item) + u": "_s + fault);
            }
            if (auto *item = qobject_cast<QQuickItem *>(object)) {
                if (!item->isVisible())
                    return;
                for (QObject *child : item->children()) {
                    if (!qobject_cast<QQuickItem *>(child))
                        visit(child);
                }
                for (QQuickItem *child : item->childItems())
                    visit(child);
            }
        };
        visit(root);
        return faults;
    }
    [[nodiscard]] static QString faultOf(QQuickItem *item)
    {
        QAccessibleInterface *iface = interfaceOf(item);
        if (iface == nullptr)
            return u"not in the tree"_s;
        const QAccessible::Role role = iface->role();
        if (role == QAccessible::NoRole || role == QAccessible::Client)
            return u"no role"_s;
        // A separator between rows takes no action and needs no name.
        if (role == QAccessible::Separator)
            return {};
        if (iface->text(QAccessible::Name).trimmed().isEmpty())
            return u"no name"_s;
        const QAccessible::State state = iface->state();
        if ((role == QAccessible::CheckBox || role == QAccessible::RadioButton) && !state.checkable)
            return u"no checked state"_s;
        if (role == QAccessible::PageTab && !state.selectable)
            return u"no selected state"_s;
        if (role == QAccessible::ListItem && !state.selectable)
            return u"no selected state"_s;
        return {};
    }

    // While a modal sheet is up, a reader's review of the window meets the sheet and the menu bar
    // only: what lies behind is out of its reach, as it is out of the pointer's and the keys'.
    [[nodiscard]] static QStringList behindFaults(QQuickWindow *window, const QQuickItem *sheet)
    {
        QStringList faults;
        for (QAccessibleInterface *node : ScreenReader::nodesUnder(window)) {
            auto *item = qobject_cast<QQuickItem *>(node->object());
            // A sheet's notice to the reader hangs on the popup layer beside it, above what lies behind.
            const bool noticeBeside =
                item && node->role() == QAccessible::Notification && isInside(item, "QQuickOverlay");
            if (item && isShown(item) && item != sheet && !sheet->isAncestorOf(item) && !isInside(item, "QQuickMenuBar")
                && !item->inherits("QQuickMenuBar") && !noticeBeside) {
                faults.append(describe(item) + u": reachable behind the sheet"_s);
            }
        }
        return faults;
    }

    // A sheet reads as a dialog with a name.
    [[nodiscard]] static QString sheetFault(QQuickItem *sheet)
    {
        QAccessibleInterface *iface = interfaceOf(sheet);
        if (iface == nullptr || iface->role() != QAccessible::Dialog)
            return u"the sheet is not a dialog"_s;
        return iface->text(QAccessible::Name).trimmed().isEmpty() ? u"the sheet has no name"_s : QString();
    }
    // The sheet open over the window now: a popup's item, or the search over the window.
    [[nodiscard]] static QQuickItem *openSheet(QQuickWindow *window)
    {
        if (QQuickItem *search = SceneItems::visibleNamed(window->contentItem(), u"searchOverlay"_s))
            return search;
        // One closing may still be fading out below it: the sheet is the last one shown.
        const QList<QQuickItem *> popups = SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
            return item.inherits("QQuickPopupItem") && isShown(&item);
        });
        return popups.isEmpty() ? nullptr : popups.last();
    }
    // A habit's day that takes check-ins is a check box, checked when the day is complete.
    [[nodiscard]] static QStringList dayFaultsUnder(QQuickItem *root)
    {
        QStringList faults;
        const QList<QQuickItem *> areas = SceneItems::allVisible(root, [](const QQuickItem &item) {
            return item.objectName() == u"dayDot"_s && item.parentItem()->property("interactive").toBool();
        });
        for (QQuickItem *area : areas) {
            QQuickItem *day = area->parentItem();
            QAccessibleInterface *iface = interfaceOf(day);
            const bool complete = day->property("day").toMap().value(u"complete"_s).toBool();
            if (iface == nullptr || iface->role() != QAccessible::CheckBox || !iface->state().checkable)
                faults.append(iface ? iface->text(QAccessible::Name) + u": not a check box"_s
                                    : u"a day: not in the tree"_s);
            else if (bool(iface->state().checked) != complete)
                faults.append(iface->text(QAccessible::Name) + u": checked state differs from the day"_s);
        }
        if (areas.isEmpty())
            faults.append(u"no day to check in shown"_s);
        return faults;
    }

    // The calendar in a mode, from whatever section is shown.
    void showCalendar(CalendarMode mode)
    {
        fixture.appState.setSection(AppSection::Calendar);
        fixture.appState.setCalendarMode(mode);
    }

    QmlWarningCapture warnings;
    WindowFixture fixture;
};

TEST_F(AccessibilityTest, EveryShownControlOfEachViewHasARoleANameAndItsState)
{
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << warnings.report();
    struct View {
        const char *name;
        std::function<void()> show;
        // A modal sheet is up: it is named and the window behind it is out of reach.
        bool sheet = false;
        std::function<QStringList()> moreFaults = {};
    };
    TaskItem *rich = DetailScene::richTask(fixture.container->mainContext());
    const View views[] = {
        { "tasks",
          [&] {
              fixture.appState.setSection(AppSection::Tasks);
              fixture.appState.setSidebarSelection(SidebarItem::all());
          } },
        { "calendar month", [&] { showCalendar(CalendarMode::Month); } },
        { "calendar week", [&] { showCalendar(CalendarMode::Week); } },
        { "calendar agenda", [&] { showCalendar(CalendarMode::Agenda); } },
        { "matrix", [&] { fixture.appState.setSection(AppSection::Matrix); } },
        { "focus", [&] { fixture.appState.setSection(AppSection::Pomodoro); } },
        { "habits", [&] { fixture.appState.setSection(AppSection::Habits); }, false,
          [&] { return dayFaultsUnder(window->contentItem()); } },
        { "detail panel",
          [&] {
              fixture.appState.setSection(AppSection::Tasks);
              fixture.appState.setSelectedTaskID(rich->id());
          } },
        { "search", [&] { fixture.appState.setSearchPresented(true); }, true },
        { "settings",
          [&] {
              fixture.appState.setSearchPresented(false);
              fixture.appState.setSettingsPresented(true);
          },
          true },
        { "a dialog",
          [&] {
              fixture.appState.setSettingsPresented(false);
              WindowFixture::settle();
              QObject *about = SceneItems::builtSheet(window, u"aboutDialog"_s);
              ASSERT_NE(about, nullptr);
              QMetaObject::invokeMethod(about, "open");
              ASSERT_TRUE(QTest::qWaitFor([about] { return about->property("opened").toBool(); }));
          },
          true },
    };
    for (const View &view : views) {
        SCOPED_TRACE(view.name);
        view.show();
        WindowFixture::settle();
        startScreenReader();
        QQuickItem *sheet = view.sheet ? openSheet(window) : nullptr;
        QStringList faults = faultsUnder(window->contentItem());
        if (view.sheet && sheet) {
            faults.append(sheetFault(sheet));
            faults.append(behindFaults(window, sheet));
        } else if (view.sheet)
            faults.append(u"no sheet open"_s);
        if (view.moreFaults)
            faults.append(view.moreFaults());
        faults.removeAll(QString());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

// Acting through the screen reader's actions alone: each does what a click or a key does.
TEST_F(AccessibilityTest, ScreenReaderActionsDoWhatAClickDoes)
{
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << warnings.report();
    const auto named = [window](const QString &name) { return SceneItems::visibleNamed(window->contentItem(), name); };
    const auto rowTask = [named] {
        QQuickItem *row = named(u"taskRow"_s);
        return row ? qvariant_cast<TaskItem *>(row->property("task")) : nullptr;
    };
    struct Action {
        const char *what;
        std::function<void()> show;
        std::function<QQuickItem *()> find;
        QString action;
        std::function<bool()> done;
    };
    TaskItem *completed = nullptr;
    const Action actions[] = {
        { "a rail button opens its section", [] {},
          [window] {
              return SceneItems::firstVisible(window->contentItem(), [](const QQuickItem &item) {
                  return item.inherits("QQuickAbstractButton")
                      && item.property("section") == QVariant(int(AppSection::Calendar));
              });
          },
          QAccessibleActionInterface::pressAction(),
          [&] { return fixture.appState.section() == AppSection::Calendar; } },
        { "a task row selects its task",
          [&] {
              fixture.appState.setSection(AppSection::Tasks);
              fixture.appState.setSidebarSelection(SidebarItem::all());
          },
          [named] { return named(u"taskRow"_s); }, QAccessibleActionInterface::pressAction(),
          [&] { return rowTask() && fixture.appState.selectedTaskID() == rowTask()->id(); } },
        { "a task's check box completes it", [&] { completed = rowTask(); },
          [named] { return named(u"rowCheckbox"_s); }, QAccessibleActionInterface::toggleAction(),
          [&] { return completed && completed->isCompleted(); } },
        { "a settings switch turns its setting on",
          [&] {
              fixture.appState.setSettingsTab(u"appearance"_s);
              fixture.appState.setSettingsPresented(true);
          },
          [named] { return named(u"reduceMotionSwitch"_s); }, QAccessibleActionInterface::toggleAction(),
          [&] { return fixture.theme.reduceMotion(); } },
        { "a drop-down opens its list", [&] { fixture.appState.setSettingsTab(u"general"_s); },
          [named] { return named(u"startupSectionPicker"_s); }, QAccessibleActionInterface::pressAction(),
          [named] {
              QQuickItem *picker = named(u"startupSectionPicker"_s);
              auto *popup = picker ? qvariant_cast<QObject *>(picker->property("popup")) : nullptr;
              return popup && popup->property("visible").toBool();
          } },
    };
    for (const Action &action : actions) {
        SCOPED_TRACE(action.what);
        action.show();
        WindowFixture::settle();
        startScreenReader();
        QQuickItem *item = action.find();
        ASSERT_NE(item, nullptr);
        QAccessibleInterface *iface = interfaceOf(item);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->actionInterface(), nullptr);
        EXPECT_TRUE(iface->actionInterface()->actionNames().contains(action.action))
            << iface->actionInterface()->actionNames().join(u", "_s).toStdString();
        iface->actionInterface()->doAction(action.action);
        WindowFixture::settle();
        EXPECT_TRUE(action.done());
    }
}

// A screen reader already running when the window opens (the desktop's usual case) reaches the
// tabs of the calendar's mode picker and of Settings by Press, as it does a tab of a window
// opened before it started.
TEST_F(AccessibilityTest, TabsAnswerPressWhenTheScreenReaderRunsBeforeTheWindowOpens)
{
    startScreenReader();
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << warnings.report();
    const auto tabNamed = [window](const QString &name) {
        return SceneItems::firstVisible(window->contentItem(), [&name](const QQuickItem &item) {
            return item.inherits("QQuickTabButton") && item.property("text").toString() == name;
        });
    };
    struct Tab {
        const char *what;
        std::function<void()> show;
        QString name;
        std::function<bool()> chosen;
    };
    const Tab tabs[] = {
        { "a calendar mode", [&] { showCalendar(CalendarMode::Month); }, u"Week"_s,
          [&] { return fixture.appState.calendarMode() == CalendarMode::Week; } },
        { "a settings tab",
          [&] {
              fixture.appState.setSettingsTab(u"general"_s);
              fixture.appState.setSettingsPresented(true);
          },
          u"Appearance"_s, [&] { return fixture.appState.settingsTab() == u"appearance"_s; } },
    };
    for (const Tab &tab : tabs) {
        SCOPED_TRACE(tab.what);
        tab.show();
        WindowFixture::settle();
        QQuickItem *item = tabNamed(tab.name);
        ASSERT_NE(item, nullptr);
        QAccessibleInterface *iface = interfaceOf(item);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->actionInterface(), nullptr);
        EXPECT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            << iface->actionInterface()->actionNames().join(u", "_s).toStdString();
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        WindowFixture::settle();
        EXPECT_TRUE(tab.chosen());
    }
}

// What a screen reader reads names what each control acts on: the task a checkbox completes, the
// quadrant a field adds to, the date a button shows, the list a heading titles with its count,
// and the streak of a habit.
TEST_F(AccessibilityTest, EachControlSaysWhatItActsOn)
{
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << warnings.report();
    TaskItem *rich = DetailScene::richTask(fixture.container->mainContext());
    startScreenReader();
    const auto nodes = [window](const std::function<bool(QAccessibleInterface &)> &wanted) {
        QList<QAccessibleInterface *> found;
        for (QAccessibleInterface *node : ScreenReader::nodesUnder(window)) {
            if (!node->state().invisible && wanted(*node))
                found.append(node);
        }
        return found;
    };
    const auto nodeOfNamed = [](QQuickItem *root, const QString &name) -> QAccessibleInterface * {
        QQuickItem *item = SceneItems::visibleNamed(root, name);
        return item ? interfaceOf(item) : nullptr;
    };
    const auto press = [&nodes](const QString &name) {
        const QList<QAccessibleInterface *> found =
            nodes([&name](QAccessibleInterface &node) { return node.text(QAccessible::Name) == name; });
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        found.first()->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        WindowFixture::settle();
    };
    const auto names = [](const QList<QAccessibleInterface *> &found) {
        QStringList names;
        for (QAccessibleInterface *node : found)
            names.append(node->text(QAccessible::Name));
        names.sort();
        return names;
    };
    struct Read {
        const char *what;
        std::function<void()> show;
        // What is read, and what should be.
        std::function<QString()> read;
        QString expected;
    };
    const Read reads[] = {
        { "a row's checkbox names its task",
          [&] {
              fixture.appState.setSection(AppSection::Tasks);
              fixture.appState.setSidebarSelection(SidebarItem::all());
          },
          [&] {
              QQuickItem *row = SceneItems::visibleNamed(window->contentItem(), u"taskRow"_s);
              auto *task = row ? qvariant_cast<TaskItem *>(row->property("task")) : nullptr;
              QAccessibleInterface *box = row ? nodeOfNamed(row, u"rowCheckbox"_s) : nullptr;
              return box && task ? box->text(QAccessible::Name).replace(task->title(), u"<title>"_s) : QString();
          },
          // The first row, the rich task, waits for another.
          u"Complete <title>, blocked by other tasks"_s },
        { "the task list's heading has its title and count", [] {},
          [&] {
              QAccessibleInterface *heading = nodeOfNamed(window->contentItem(), u"taskListTitle"_s);
              return heading && heading->role() == QAccessible::Heading
                  ? heading->text(QAccessible::Name) + u" / "_s + heading->text(QAccessible::Description)
                  : QString();
          },
          u"All / 6 tasks"_s },
        { "the detail header's checkbox names its task", [&] { fixture.appState.setSelectedTaskID(rich->id()); },
          [&] {
              QAccessibleInterface *box = nodeOfNamed(window->contentItem(), u"headerCheckbox"_s);
              return box ? box->text(QAccessible::Name) : QString();
          },
          u"Complete %1, blocked by other tasks"_s.arg(rich->title()) },
        { "each subtask's checkbox names its subtask", [] {},
          [&] {
              return names(nodes([](QAccessibleInterface &node) {
                         return node.object()->objectName() == u"subtaskCheckbox"_s;
                     }))
                  .join(u", "_s);
          },
          [&] {
              QStringList expected;
              for (const TaskItem *subtask : rich->subtasks())
                  expected.append(subtask->isCompleted() ? u"Mark %1 incomplete"_s.arg(subtask->title())
                                                         : u"Complete %1"_s.arg(subtask->title()));
              expected.sort();
              return expected.join(u", "_s);
          }() },
        { "the date button says the date", [] {},
          [&] {
              QAccessibleInterface *button = nodeOfNamed(window->contentItem(), u"dateButton"_s);
              return button ? button->text(QAccessible::Name).section(u':', 0, 0) : QString();
          },
          u"Date and reminders"_s },
        { "the new list's field is named", [&] { press(u"Add List"_s); },
          [&] {
              QAccessibleInterface *field = nodeOfNamed(window->contentItem(), u"listNameField"_s);
              return field ? field->text(QAccessible::Name) : QString();
          },
          u"List name"_s },
        { "the matrix's add fields name their quadrants",
          [&] {
              QTest::keyClick(window, Qt::Key_Escape);
              fixture.appState.setSelectedTaskID({});
              fixture.appState.setSection(AppSection::Matrix);
          },
          [&] {
              return names(nodes([](QAccessibleInterface &node) {
                         return node.role() == QAccessible::EditableText
                             && node.text(QAccessible::Name).startsWith(u"Add task"_s);
                     }))
                  .join(u", "_s);
          },
          u"Add task to Not Urgent & Important, Add task to Not Urgent & Unimportant, "
          u"Add task to Urgent & Important, Add task to Urgent & Unimportant"_s },
        { "a habit row tells its streak", [&] { fixture.appState.setSection(AppSection::Habits); },
          [&] {
              const QList<QAccessibleInterface *> rows = nodes([](QAccessibleInterface &node) {
                  return node.role() == QAccessible::ListItem && node.text(QAccessible::Name) == u"Read 20 min"_s;
              });
              return rows.isEmpty() ? QString() : rows.first()->text(QAccessible::Description);
          },
          u"No active streak"_s },
        { "the new habit's field is named", [&] { press(u"New Habit"_s); },
          [&] {
              QAccessibleInterface *field = nodeOfNamed(window->contentItem(), u"habitNameField"_s);
              return field ? field->text(QAccessible::Name) : QString();
          },
          u"Habit name"_s },
        { "a settings switch holds no label",
          [&] {
              QTest::keyClick(window, Qt::Key_Escape);
              fixture.appState.setSettingsTab(u"appearance"_s);
              fixture.appState.setSettingsPresented(true);
          },
          [&] {
              QAccessibleInterface *toggle = nodeOfNamed(window->contentItem(), u"reduceMotionSwitch"_s);
              if (toggle == nullptr)
                  return u"no switch"_s;
              QStringList inside;
              for (int i = 0; i < toggle->childCount(); ++i)
                  inside.append(u"“%1”"_s.arg(toggle->child(i)->text(QAccessible::Name)));
              return inside.join(u", "_s);
          },
          QString() },
    };
    for (const Read &read : reads) {
        SCOPED_TRACE(read.what);
        read.show();
        WindowFixture::settle();
        EXPECT_EQ(read.read(), read.expected);
    }
}
} // namespace

namespace {
// Keys follow the work: the row whose task Delete trashes or Ctrl+K completes hands the keys to
// the row in its place, which a reader then reads as focused; the gone task is read nowhere.
TEST_F(AccessibilityTest, ARemovedTaskRowHandsTheKeysToTheRowInItsPlace)
{
    fixture.appState.setSection(AppSection::Tasks);
    fixture.appState.setSidebarSelection(SidebarItem::all());
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << warnings.report();
    startScreenReader();
    const auto rowTitles = [window] {
        QStringList titles;
        for (const QQuickItem *row : SceneItems::allVisible(
                 window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"taskRow"_s; })) {
            if (const auto *task = qvariant_cast<TaskItem *>(row->property("task")))
                titles.append(task->title());
        }
        return titles;
    };
    QQuickItem *list = SceneItems::visibleNamed(window->contentItem(), u"taskList"_s);
    ASSERT_NE(list, nullptr);
    list->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    WindowFixture::settle();
    struct Removal {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Removal &removal : { Removal { "Delete", Qt::Key_Delete, Qt::NoModifier },
                                    Removal { "Ctrl+K", Qt::Key_K, Qt::ControlModifier } }) {
        SCOPED_TRACE(removal.what);
        const QStringList before = rowTitles();
        QAccessibleInterface *focused = ScreenReader::focusedNodeUnder(window);
        ASSERT_NE(focused, nullptr);
        const QString removed = focused->text(QAccessible::Name);
        const qsizetype at = before.indexOf(removed);
        ASSERT_GE(at, 0) << removed.toStdString();
        ASSERT_LT(at + 1, before.size());

        QTest::keyClick(window, removal.key, removal.modifiers);
        WindowFixture::settle();

        EXPECT_FALSE(rowTitles().contains(removed));
        focused = ScreenReader::focusedNodeUnder(window);
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->role(), QAccessible::ListItem);
        EXPECT_EQ(focused->text(QAccessible::Name), before.at(at + 1));
        EXPECT_TRUE(focused->state().selected);
    }
}
} // namespace

namespace {
// Ctrl+1…5 put the keys on the shown section's first control, inside a pane named after the
// section, which a reader says as the keys enter it.
// The scope picker's segments say which one is chosen, and Space on the chosen one keeps it: the
// window starts with the keys on the first segment, which a reader heard as "Personal scope push
// button" while every scope was shown.
TEST_F(AccessibilityTest, TheScopePickersSegmentsSayWhichIsChosen)
{
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << warnings.report();
    startScreenReader();
    for (const ViewScope scope : { ViewScope::Combined, ViewScope::Personal, ViewScope::Shared }) {
        SCOPED_TRACE(int(scope));
        fixture.appState.setScope(scope);
        WindowFixture::settle();
        const QList<QQuickItem *> segments = SceneItems::allVisible(
            window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"scopeSegment"; });
        ASSERT_EQ(segments.size(), 3);
        QQuickItem *chosen = nullptr;
        for (QQuickItem *segment : segments) {
            const QAccessibleInterface *node = interfaceOf(segment);
            ASSERT_NE(node, nullptr);
            EXPECT_TRUE(node->state().checkable) << node->text(QAccessible::Name).toStdString();
            EXPECT_EQ(bool(node->state().checked), segment->property("current").toBool())
                << node->text(QAccessible::Name).toStdString();
            if (segment->property("current").toBool())
                chosen = segment;
        }
        ASSERT_NE(chosen, nullptr);
        chosen->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        WindowFixture::settle();
        EXPECT_EQ(fixture.appState.scope(), scope);
        EXPECT_TRUE(interfaceOf(chosen)->state().checked);
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

TEST_F(AccessibilityTest, ASectionsShortcutPutsTheKeysOnItsFirstControlAndNamesIt)
{
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << warnings.report();
    startScreenReader();
    const auto paneAround = [](QAccessibleInterface *node) {
        for (QAccessibleInterface *up = node ? node->parent() : nullptr; up; up = up->parent()) {
            if (up->role() == QAccessible::Pane && !up->text(QAccessible::Name).isEmpty())
                return up->text(QAccessible::Name);
        }
        return QString();
    };
    const std::pair<Qt::Key, AppSection> shortcuts[] = {
        { Qt::Key_2, AppSection::Calendar }, { Qt::Key_3, AppSection::Matrix }, { Qt::Key_4, AppSection::Pomodoro },
        { Qt::Key_5, AppSection::Habits },   { Qt::Key_1, AppSection::Tasks },
    };
    for (const auto &[key, section] : shortcuts) {
        SCOPED_TRACE(AppSections::title(section).toStdString());
        QTest::keyClick(window, key, Qt::ControlModifier);
        WindowFixture::settle();
        ASSERT_EQ(fixture.appState.section(), section);
        QAccessibleInterface *focused = ScreenReader::focusedNodeUnder(window);
        ASSERT_NE(focused, nullptr);
        EXPECT_FALSE(focused->text(QAccessible::Name).isEmpty());
        EXPECT_EQ(paneAround(focused), AppSections::title(section));
    }
}
} // namespace

namespace {
// Giving up a focus session by the keys hides Give Up with the session; the keys, and a reader's
// focus, go on to the button that starts the next one.
TEST_F(AccessibilityTest, GivingUpHandsTheKeysToTheStartButton)
{
    fixture.appState.setSection(AppSection::Pomodoro);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << warnings.report();
    startScreenReader();
    QQuickItem *start = SceneItems::visibleNamed(window->contentItem(), u"primaryButton"_s);
    ASSERT_NE(start, nullptr);
    start->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    QQuickItem *giveUp = SceneItems::visibleNamed(window->contentItem(), u"timerGiveUpButton"_s);
    ASSERT_NE(giveUp, nullptr);
    giveUp->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    QObject *question = window->findChild<QObject *>(u"giveUpDialog"_s);
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([question] { return question->property("opened").toBool(); }));
    // The question starts on Keep Focusing; Tab goes on to Give Up.
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([question] { return !question->property("visible").toBool(); }));
    WindowFixture::settle();

    EXPECT_FALSE(giveUp->isVisible());
    QAccessibleInterface *focused = ScreenReader::focusedNodeUnder(window);
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->object(), start);
    EXPECT_EQ(focused->role(), QAccessible::Button);
    EXPECT_EQ(focused->text(QAccessible::Name), start->property("text").toString());
}
} // namespace

namespace {
// A task opened from the search is where the keys go: its row in the list, which a reader reads
// as focused, not the first control of the section.
TEST_F(AccessibilityTest, ATaskOpenedFromTheSearchTakesTheKeys)
{
    fixture.appState.setSection(AppSection::Calendar);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << warnings.report();
    startScreenReader();
    fixture.appState.setSearchPresented(true);
    WindowFixture::settle();
    QQuickItem *field = SceneItems::visibleNamed(window->contentItem(), u"searchField"_s);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->hasActiveFocus());
    SceneItems::type(window, u"Pay rent"_s);
    WindowFixture::settle();
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();

    ASSERT_FALSE(fixture.appState.searchPresented());
    ASSERT_EQ(fixture.appState.section(), AppSection::Tasks);
    QAccessibleInterface *focused = ScreenReader::focusedNodeUnder(window);
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->role(), QAccessible::ListItem);
    EXPECT_EQ(focused->text(QAccessible::Name), u"Pay rent"_s);
    EXPECT_TRUE(focused->state().selected);
}
} // namespace

namespace {
// A list whose day stays pinned at its top draws a copy of the day's header over its own: a
// reader's review meets the day as one heading, the list's own, though the copy is drawn over it
// and today's header also wears a "Today" mark.
TEST_F(AccessibilityTest, AReaderMeetsEachDayOfAPinnedListOnce)
{
    for (int hour = 11; hour < 23; ++hour)
        TaskBuilder(fixture.container->mainContext())
            .titled(u"Errand %1"_s.arg(hour))
            .due(fixture.calendar.at(2026, 3, 11, hour, 0), true)
            .build();
    fixture.seedHabits();
    // A reader that runs as the window opens, as one that runs with the desktop does.
    startScreenReader();
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << warnings.report();
    struct Case {
        const char *list;
        std::function<void()> show;
        // How the heading of the day pinned now begins, from the list's current section.
        std::function<QString(const QString &currentSection)> spokenDay;
    };
    const Case cases[] = {
        { "agendaList", [&] { showCalendar(CalendarMode::Agenda); }, [](const QString &) { return u"Today"_s; } },
        { "activityFeed",
          [&] {
              fixture.appState.setSection(AppSection::Tasks);
              fixture.appState.setActivityPresented(true);
          },
          [](const QString &section) { return section; } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        c.show();
        WindowFixture::settle();
        QQuickItem *list = SceneItems::visibleNamed(window->contentItem(), QString::fromLatin1(c.list));
        ASSERT_NE(list, nullptr);
        const QString day = c.spokenDay(list->property("currentSection").toString());
        ASSERT_FALSE(day.isEmpty());
        int readings = 0;
        for (QAccessibleInterface *node : ScreenReader::nodesUnder(window)) {
            auto *item = qobject_cast<QQuickItem *>(node->object());
            if (item && list->isAncestorOf(item) && isShown(item) && node->role() == QAccessible::Heading
                && node->text(QAccessible::Name).startsWith(day))
                ++readings;
        }
        EXPECT_EQ(readings, 1) << day.toStdString();
    }
}
} // namespace

namespace {
// Every text a view shows reaches a reader: by its own name, or as part of the row or control it
// is in. Qt Quick's text is in a reader's tree only with a name given to it, so one that stands
// alone (an empty section's message, a count beside a title, a date under the notes) was silent.
TEST_F(AccessibilityTest, EveryShownTextIsReadAsItShows)
{
    TaskItem *rich = DetailScene::richTask(fixture.container->mainContext());
    // Each view as it stands once shown, not partway through fading in.
    fixture.theme.setReduceMotion(true);
    startScreenReader();
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << warnings.report();
    const std::pair<const char *, std::function<void()>> views[] = {
        { "tasks and the detail panel", [&] { fixture.appState.setSelectedTaskID(rich->id()); } },
        { "calendar month", [&] { showCalendar(CalendarMode::Month); } },
        { "calendar week", [&] { showCalendar(CalendarMode::Week); } },
        { "calendar agenda", [&] { showCalendar(CalendarMode::Agenda); } },
        { "matrix", [&] { fixture.appState.setSection(AppSection::Matrix); } },
        { "focus", [&] { fixture.appState.setSection(AppSection::Pomodoro); } },
        { "habits", [&] { fixture.appState.setSection(AppSection::Habits); } },
        { "search", [&] { fixture.appState.setSearchPresented(true); } },
    };
    for (const auto &[name, show] : views) {
        SCOPED_TRACE(name);
        show();
        WindowFixture::settle();
        QStringList silent;
        const QList<QQuickItem *> texts = SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
            return item.inherits("QQuickText") && isShown(&item)
                && !item.property("text").toString().trimmed().isEmpty();
        });
        for (QQuickItem *item : texts) {
            if (!isReadAsShown(item))
                silent.append(describe(item));
        }
        EXPECT_TRUE(silent.isEmpty()) << silent.join(u'\n').toStdString();
    }
}
} // namespace
