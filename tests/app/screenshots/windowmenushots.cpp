/*
 * Pictures menus by opening them in a live window, switching the theme between light and dark
 * around the same steps. The File and View menus come first, then a second window opened under a
 * pretend screen size and frame, and last the menus of the task list in the first window. The
 * fixture's screen area, frame margins and sidebar selection are shared state, so they are changed
 * before the shots that need them and put back afterwards.
 */
#include "tests/app/screenshots/windowmenushots.h"

#include "core/models/sidebaritem.h"
#include "core/models/tasktemplate.h"
#include "platform/store/modelcontext.h"
#include "tests/app/screenshots/screenshotsaving.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"

#include <QMargins>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::StringLiterals;

bool WindowMenuShots::save(WindowFixture &fixture, const QDir &folder)
{
    QQuickWindow *window = fixture.windows->windows().value(0);
    if (!window)
        return Screenshots::missed(u"menu-file-light"_s, u"no window"_s);
    // A window without a usable menuBar gives a null item here, and a reference to nothing counts
    // 0 menus, so the check below covers that case too.
    QQmlListReference menus(window->property("menuBar").value<QQuickItem *>(), "menus");
    if (menus.count() < 2)
        return Screenshots::missed(u"menu-file-light"_s, u"no File and View menus in the menu bar"_s);
    // Each pair ties a menu's position in the bar to the start of its file name, so reordering the
    // menus means changing this table.
    const std::pair<qsizetype, QString> shown[] = { { 0, u"menu-file-"_s }, { 1, u"menu-view-"_s } };
    bool ok = true;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        for (const auto &[index, name] : shown) {
            QObject *menu = menus.at(index);
            // The && leaves out the picture when the menu did not open, so no file named after a
            // menu is saved without it.
            ok &= Screenshots::found(QMetaObject::invokeMethod(menu, "open"), name + mode, u"the menu did not open"_s)
                && Screenshots::save(window, folder, name + mode);
            QMetaObject::invokeMethod(menu, "close");
        }
    }
    // A window opened on a 1280x800 screen under a title bar: its whole frame fits.
    const QRect screenArea = fixture.screenArea;
    fixture.screenArea = QRect(0, 0, 1280, 800);
    // Set before the window opens, so that its first placement can count them. The frame takes 1 +
    // 1 across and 28 + 1 down, which leaves 1278x771 for the content of a window filling the
    // 1280x800 screen.
    fixture.windows->setFrameMargins([](const QWindow &) { return QMargins(1, 28, 1, 1); });
    QQuickWindow *fitted = fixture.windows->openWindow();
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        ok &= Screenshots::found(fitted != nullptr, u"window-1280x800-"_s + mode, u"no window opened"_s)
            && Screenshots::save(fitted, folder, u"window-1280x800-"_s + mode);
    }
    if (fitted)
        fitted->close();
    // Goes back to reading each window's real frame; the saved screen area follows, so later
    // windows are not fitted to the small screen.
    fixture.windows->setFrameMargins([](const QWindow &window) { return window.frameMargins(); });
    fixture.screenArea = screenArea;
    // The task list's menus are tried only when every picture so far succeeded, because && stops
    // at a false flag.
    return ok && saveTaskListMenus(fixture, folder);
}

// Works in the first window and needs a task row under the All selection. The template sheet is
// looked up once, while the row is found afresh in each appearance.
bool WindowMenuShots::saveTaskListMenus(WindowFixture &fixture, const QDir &folder)
{
    QQuickWindow *window = fixture.windows->windows().value(0);
    // The fitted window took the activation when it opened; a menu opens only in the active one.
    window->requestActivate();
    if (!QTest::qWaitForWindowActive(window))
        return Screenshots::missed(u"menu-row-light"_s, u"the window did not become active"_s);
    ModelContext &context = fixture.container->mainContext();
    fixture.appState.setSection(AppSection::Tasks);
    fixture.appState.setSidebarSelection(SidebarItem::all());
    // Counts up as the templates are inserted, giving them the orders 0, 1 and 2 in the order
    // listed.
    int order = 0;
    for (const QString &name : { u"Weekly review"_s, u"Trip packing list for the long weekend away"_s, u"Invoice"_s })
        context.insert(new TaskTemplate(name))->setSortOrder(order++);
    WindowFixture::settle();
    QObject *manager = SceneItems::builtSheet(window, u"templateManageSheet"_s);
    bool ok = Screenshots::found(manager != nullptr, u"templateManageSheet-light"_s, u"no templateManageSheet"_s);
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        // The round before ended in the Trash, so the selection returns to All before a row is
        // looked for.
        fixture.appState.setSidebarSelection(SidebarItem::all());
        WindowFixture::settle();
        // A row's menu with its Priority entries open.
        const QQuickItem *row = SceneItems::firstVisible(
            window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"taskRow"; });
        ok &= Screenshots::found(row != nullptr, u"menu-row-"_s + mode, u"no task row"_s);
        if (row) {
            // Pressed 120 pixels left of the centre: a row centred at x 500 is clicked at x 380.
            QTest::mouseClick(window, Qt::RightButton, {}, SceneItems::centreOf(row) - QPoint(120, 0));
            WindowFixture::settle();
            if (QQuickItem *priority = SceneItems::visibleButtonShowing(window->contentItem(), u"Priority"_s))
                SceneItems::click(window, priority);
            ok &= Screenshots::save(window, folder, u"menu-row-"_s + mode);
            // Two levels may be open, the row's menu and its Priority entries, so Escape is sent
            // twice before the sheet is opened.
            QTest::keyClick(window, Qt::Key_Escape);
            QTest::keyClick(window, Qt::Key_Escape);
            WindowFixture::settle();
        }
        if (manager) {
            QMetaObject::invokeMethod(manager, "open");
            ok &= Screenshots::save(window, folder, u"templateManageSheet-"_s + mode);
            QMetaObject::invokeMethod(manager, "close");
        }
        fixture.appState.setSidebarSelection(SidebarItem::trash());
        WindowFixture::settle();
        ok &= Screenshots::save(window, folder, u"tasks-trash-empty-"_s + mode);
    }
    fixture.appState.setSidebarSelection(SidebarItem::all());
    return ok;
}
