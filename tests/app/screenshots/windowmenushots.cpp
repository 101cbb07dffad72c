#include "tests/app/screenshots/windowmenushots.h"

#include "tests/app/screenshots/screenshotsaving.h"
#include "tests/app/support/windowfixture.h"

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
    return ok;
}
