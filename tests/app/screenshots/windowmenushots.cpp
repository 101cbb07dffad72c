#include "tests/app/screenshots/windowmenushots.h"

#include "tests/app/screenshots/screenshotsaving.h"
#include "tests/app/support/windowfixture.h"

#include <QMargins>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

bool WindowMenuShots::save(WindowFixture &fixture, const QDir &folder)
{
    QQuickWindow *window = fixture.windows->windows().value(0);
    if (!window)
        return false;
    QQmlListReference menus(window->property("menuBar").value<QQuickItem *>(), "menus");
    if (menus.count() < 2)
        return false;
    const std::pair<qsizetype, QString> shown[] = { { 0, u"menu-file-"_s }, { 1, u"menu-view-"_s } };
    bool ok = true;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        for (const auto &[index, name] : shown) {
            QObject *menu = menus.at(index);
            ok &= QMetaObject::invokeMethod(menu, "open");
            ok &= Screenshots::save(window, folder, name + mode);
            QMetaObject::invokeMethod(menu, "close");
        }
    }
    // A window opened on a 1280x800 screen under a title bar: its whole frame fits.
    const QRect screenArea = fixture.screenArea;
    fixture.screenArea = QRect(0, 0, 1280, 800);
    fixture.windows->setFrameMargins([](const QWindow &) { return QMargins(1, 28, 1, 1); });
    QQuickWindow *fitted = fixture.windows->openWindow();
    ok &= fitted != nullptr;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        ok &= fitted && Screenshots::save(fitted, folder, u"window-1280x800-"_s + mode);
    }
    if (fitted)
        fitted->close();
    fixture.windows->setFrameMargins([](const QWindow &window) { return window.frameMargins(); });
    fixture.screenArea = screenArea;
    return ok;
}
