/*
 * Carries out the window's commands by setting flags on the shared app state, and leaves it to
 * those who watch that state to act. Beside the commands stand helpers for menus and shortcuts,
 * and one that moves the keys into an item, where the tracked keyboard use decides the focus
 * reason.
 */
#include "app/window/appcommands.h"

#include "core/models/taskitem.h"
#include "core/services/shell/appstate.h"

#include <QKeySequence>
#include <QQuickItem>

AppCommands::AppCommands(AppState &appState, QObject *parent)
    : QObject(parent)
    , m_appState(appState)
{
    connect(&m_keyboard, &KeyboardUse::activeChanged, this, &AppCommands::keyboardInUseChanged);
}

void AppCommands::newTask()
{
    // The section changes first, so that whoever hears the request finds Tasks chosen.
    m_appState.setSection(AppSection::Tasks);
    m_appState.setQuickAddRequested(true);
}

void AppCommands::search()
{
    m_appState.setSearchPresented(true);
}

void AppCommands::closeSearch()
{
    m_appState.setSearchPresented(false);
}

void AppCommands::openSettings()
{
    m_appState.setSettingsPresented(true);
}

void AppCommands::closeSettings()
{
    m_appState.setSettingsPresented(false);
}

void AppCommands::toggleActivity()
{
    m_appState.setActivityPresented(!m_appState.activityPresented());
}

void AppCommands::showSection(AppSections::AppSection section)
{
    // The search lies over the whole window: left open, it would cover the section asked for
    // while the keys went to that section behind it.
    m_appState.setSearchPresented(false);
    m_appState.setSection(section);
}

QString AppCommands::shortcutText(const QVariant &keys)
{
    // The string is tested first, since a string variant also counts as convertible to int. A
    // number is taken as a standard key; other values give an empty text.
    const QKeySequence sequence = keys.typeId() == QMetaType::QString ? QKeySequence::fromString(keys.toString())
        : keys.canConvert<int>() ? QKeySequence(QKeySequence::StandardKey(keys.toInt()))
                                 : QKeySequence();
    return sequence.toString(QKeySequence::NativeText);
}

QString AppCommands::deleteTaskText(const QObject *task)
{
    const auto *taskItem = qobject_cast<const TaskItem *>(task);
    return taskItem && taskItem->receivedFromPartner() ? tr("Remove from My Devices") : tr("Delete");
}

bool AppCommands::opensContextMenu(int key, int modifiers)
{
    // The keypad bit is ignored, but otherwise F10 needs Shift alone: Ctrl+Shift+F10 does not
    // count.
    const auto pressed = Qt::KeyboardModifiers(modifiers) & ~Qt::KeypadModifier;
    return key == Qt::Key_Menu || (key == Qt::Key_F10 && pressed == Qt::ShiftModifier);
}

QString AppCommands::spokenMenuTitle(const QString &title)
{
    QString spoken;
    spoken.reserve(title.size());
    for (qsizetype at = 0; at < title.size(); ++at) {
        // Drops the mnemonic's mark and keeps the character after it: "&File" gives "File", "Save
        // && Close" gives "Save & Close". A mark at the very end stays.
        if (title.at(at) == u'&' && at + 1 < title.size())
            ++at;
        spoken.append(title.at(at));
    }
    return spoken;
}

bool AppCommands::giveKeysToFirstControlIn(QQuickItem *item) const
{
    QQuickItem *first = item ? item->nextItemInFocusChain(true) : nullptr;
    // The focus chain runs on beyond the item, so a control outside it means there is none inside,
    // and the keys stay where they are. A null item ends here too, before it is used.
    if (first == nullptr || !item->isAncestorOf(first))
        return false;
    // A control shows its ring for the keys Tab gives it, not for those a click sent along.
    first->forceActiveFocus(keyboardInUse() ? Qt::TabFocusReason : Qt::OtherFocusReason);
    return true;
}
