/*
 * Watches the application's input events and keeps one flag from them: keys and shortcuts set it,
 * presses of a pointer clear it.
 */
#include "app/window/keyboarduse.h"

#include <QCoreApplication>
#include <QEvent>

KeyboardUse::KeyboardUse(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

bool KeyboardUse::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    // A key a shortcut matches reaches no control as a press, only as these.
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        setActive(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        setActive(false);
        break;
    // Moves, wheel turns and releases leave the flag as it was.
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardUse::windowBroughtForward()
{
    setActive(false);
}

void KeyboardUse::setActive(bool active)
{
    // One key can arrive both as an override and as a press; the signal goes out only on a real
    // change.
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
}
