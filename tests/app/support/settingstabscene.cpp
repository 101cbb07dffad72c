/*
 * Builds a small QML scene around one settings tab and shows it in its own window, then lets a
 * test click and type in it by object name. If the main window is missing or the QML fails to
 * load, no tab is kept, and isReady() tells the test so before it goes on.
 */
#include "tests/app/support/settingstabscene.h"

#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

using namespace Qt::StringLiterals;

SettingsTabScene::SettingsTabScene(WindowFixture &fixture, const QString &tab, int height)
{
    QQuickWindow *main = fixture.windows->windows().value(0);
    if (!main)
        return;
    QQmlComponent component(qmlEngine(main->contentItem()));
    // The object name lets controller() find the tab. In the window 640 wide, the tab is 600 wide.
    component.setData(u"import QtQuick\nimport QtQuick.Controls\nimport Quorvale\n"
                      "Rectangle {\n color: Theme.windowColor\n"
                      " %1 { objectName: \"tab\"; x: 20; y: 20; width: parent.width - 40 }\n}\n"_s.arg(tab)
                          .toUtf8(),
                      QUrl(u"qrc:/tests/%1Scene.qml"_s.arg(tab)));
    m_tab.reset(component.create());
    auto *root = qobject_cast<QQuickItem *>(m_tab.get());
    if (!root) {
        qWarning("%s", qPrintable(component.errorString()));
        m_tab.reset();
        return;
    }
    m_window.resize(640, height);
    // This sets only the visual parent: m_tab still owns the item, and the destructor deletes it
    // while the window is still there.
    root->setParentItem(m_window.contentItem());
    root->setSize(m_window.size());
    m_window.show();
    m_window.requestActivate();
    WindowFixture::settle();
}

SettingsTabScene::~SettingsTabScene()
{
    m_tab.reset();
}

QObject *SettingsTabScene::controller() const
{
    QObject *tab = m_tab ? m_tab->findChild<QObject *>(u"tab"_s) : nullptr;
    return tab ? tab->property("controller").value<QObject *>() : nullptr;
}

bool SettingsTabScene::click(const QString &name)
{
    QQuickItem *item = SceneItems::visibleNamed(root(), name);
    // A disabled item is refused here, where a click would have no effect.
    if (!item || !item->isEnabled())
        return false;
    SceneItems::click(&m_window, item);
    WindowFixture::settle();
    return true;
}

bool SettingsTabScene::type(const QString &name, const QString &text)
{
    QQuickItem *field = SceneItems::visibleNamed(root(), name);
    if (!field)
        return false;
    field->forceActiveFocus();
    // Selecting all and deleting first makes the text replace the old content, and an empty text
    // clears the field.
    QTest::keyClick(&m_window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&m_window, Qt::Key_Backspace);
    for (const QChar character : text)
        QTest::keyClick(&m_window, character.toLatin1());
    WindowFixture::settle();
    return true;
}
