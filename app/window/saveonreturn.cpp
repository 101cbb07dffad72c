#include "app/window/saveonreturn.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

SaveOnReturn::SaveOnReturn(QObject *dialog)
    : QObject(dialog)
    , m_dialog(dialog)
{
    if (dialog->metaObject()->indexOfSignal("visibleChanged()") >= 0)
        connect(dialog, SIGNAL(visibleChanged()), this, SLOT(update()));
}

void SaveOnReturn::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    update();
    Q_EMIT enabledChanged();
}

void SaveOnReturn::update()
{
    QQuickWindow *window = m_enabled && m_dialog->property("visible").toBool()
        ? m_dialog->property("parentWindow").value<QQuickWindow *>()
        : nullptr;
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool SaveOnReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const QQuickItem *focused = m_window->activeFocusItem();
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !focused
        || focused->objectName() != u"fileNameTextField"_s)
        return false;
    // The field takes the name as the key reaches it; the dialog is answered after that.
    QMetaObject::invokeMethod(m_dialog, "accept", Qt::QueuedConnection);
    return false;
}
