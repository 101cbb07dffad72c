#pragma once

#include <QQuickWindow>
#include <QString>
#include <memory>

class QQuickItem;
class WindowFixture;

// One tab of the settings sheet alone in a window of its own, made by the main window's engine so
// that it finds the same services: for the account views' tests and screenshots.
class SettingsTabScene {
public:
    // The tab's type name, such as "SettingsSyncTab"; the fixture's window must be open.
    SettingsTabScene(WindowFixture &fixture, const QString &tab, int height = 900);
    ~SettingsTabScene();

    [[nodiscard]] bool isReady() const { return m_tab != nullptr; }
    [[nodiscard]] QQuickWindow *window() { return &m_window; }
    [[nodiscard]] QQuickItem *root() { return m_window.contentItem(); }
    [[nodiscard]] QObject *controller() const;
    // Clicks the item of that name, which must be visible; false when there is none.
    bool click(const QString &name);
    // Gives the named field the keys, selects what it holds and types the text.
    bool type(const QString &name, const QString &text);

private:
    QQuickWindow m_window;
    std::unique_ptr<QObject> m_tab;
};
