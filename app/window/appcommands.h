#pragma once

#include "app/window/keyboarduse.h"
#include "core/models/appsection.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AppState;
class QQuickItem;

// The menu commands and rail buttons that change what the windows show. Each acts on the one
// navigation state that every window and the tray share.
class AppCommands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AppCommands is made by the application")
    /// Whether the user works by keyboard just now: focus rings show only then.
    Q_PROPERTY(bool keyboardInUse READ keyboardInUse NOTIFY keyboardInUseChanged)

public:
    explicit AppCommands(AppState &appState, QObject *parent = nullptr);

    // Tasks section, then a quick-add request for its bar.
    Q_INVOKABLE void newTask();
    Q_INVOKABLE void search();
    Q_INVOKABLE void closeSearch();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void closeSettings();
    Q_INVOKABLE void toggleActivity();
    Q_INVOKABLE void showSection(AppSections::AppSection section);
    // The keys of a shortcut (its text, or a standard key's number) as the desktop writes them in
    // a menu, the first binding of a standard key; empty for none.
    [[nodiscard]] Q_INVOKABLE static QString shortcutText(const QVariant &keys);
    // Whether a key press opens the context menu of what has the keys: the Menu key, or Shift+F10.
    [[nodiscard]] Q_INVOKABLE static bool opensContextMenu(int key, int modifiers);
    // A menu's title as a screen reader says it, without the ampersand that marks its key:
    // "&File" is "File", "&&" one ampersand.
    [[nodiscard]] Q_INVOKABLE static QString spokenMenuTitle(const QString &title);
    [[nodiscard]] bool keyboardInUse() const { return m_keyboard.isActive(); }
    // The window came forward at another program's request: the keys it moves show no ring.
    void windowBroughtForward() { m_keyboard.windowBroughtForward(); }
    // Gives the keys to the first Tab stop inside the item, as Tab would, with its ring while the
    // keyboard is in use; false when the item holds none.
    Q_INVOKABLE bool giveKeysToFirstControlIn(QQuickItem *item) const;
    // The task menus' last entry: "Delete" for the user's task, which goes to the Trash; for a
    // partner's, which only leaves the user's devices, "Remove from My Devices".
    [[nodiscard]] Q_INVOKABLE static QString deleteTaskText(const QObject *task);

Q_SIGNALS:
    void keyboardInUseChanged();

private:
    AppState &m_appState;
    KeyboardUse m_keyboard;
};
