#include "app/window/buttonkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
bool isReturn(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Controls that show a state beside a label rather than act: in a form, Return answers the sheet.
bool showsAState(const QObject &button)
{
    for (const char *kind : { "QQuickCheckBox", "QQuickSwitch", "QQuickCheckDelegate", "QQuickSwitchDelegate" }) {
        if (button.inherits(kind))
            return true;
    }
    return false;
}
} // namespace

ButtonKeys::ButtonKeys(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

ButtonKeys::~ButtonKeys()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool ButtonKeys::pressesOnReturn(const QObject *watched)
{
    const auto *item = qobject_cast<const QQuickItem *>(watched);
    return item && item->inherits("QQuickAbstractButton") && !showsAState(*item) && item->isEnabled() && item->window()
        && item->window()->activeFocusItem() == item;
}

bool ButtonKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || watched == m_offering)
        return false;
    auto &key = *static_cast<QKeyEvent *>(event);
    if (!isReturn(key) || !pressesOnReturn(watched))
        return false;
    if (type == QEvent::ShortcutOverride) {
        // A shortcut on Return (a sheet's default button) waits for the button.
        key.accept();
        return true;
    }
    return press(*static_cast<QQuickItem *>(watched), key);
}

bool ButtonKeys::press(QQuickItem &button, QKeyEvent &key)
{
    // The button's own handlers first: one may do something else with Return.
    const QObject *outer = std::exchange(m_offering, &button);
    key.accept();
    QCoreApplication::sendEvent(&button, &key);
    m_offering = outer;
    if (key.isAccepted())
        return true;
    // A held Return presses once; its repeats go no further.
    if (!key.isAutoRepeat()) {
        QKeyEvent spacePress(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
        QKeyEvent spaceRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, u" "_s);
        QCoreApplication::sendEvent(&button, &spacePress);
        QCoreApplication::sendEvent(&button, &spaceRelease);
    }
    key.accept();
    return true;
}
