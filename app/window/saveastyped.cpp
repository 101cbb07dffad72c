#include "app/window/saveastyped.h"

#include "app/window/drawndialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

SaveAsTyped::SaveAsTyped(QObject *dialog)
    : AttachedKeyFilter(dialog, "visibleChanged()")
{
}

QString SaveAsTyped::pathOf(const QString &typed, const QString &shownFolder)
{
    if (typed.isEmpty())
        return {};
    QString path = typed;
    if (typed == u'~' || typed.startsWith(u"~/"))
        path = QDir::homePath() + typed.mid(1);
    else if (QDir::isRelativePath(typed))
        path = QDir(shownFolder).filePath(typed);
    return QDir::cleanPath(path);
}

QQuickWindow *SaveAsTyped::shownWindow() const
{
    return DrawnDialogs::windowWhileOpen(*owner());
}

bool SaveAsTyped::eventFilter(QObject *watched, QEvent *event)
{
    // Qt makes its dialog as it first opens: the parts are found before a press reaches them.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::TouchBegin || type == QEvent::KeyPress)
        findDrawnDialog();
    return AttachedKeyFilter::eventFilter(watched, event);
}

bool SaveAsTyped::filterKey(const QKeyEvent &key)
{
    if ((key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) || !m_nameField
        || window()->activeFocusItem() != m_nameField)
        return false;
    answer();
    return true;
}

void SaveAsTyped::findDrawnDialog()
{
    if (m_drawn)
        return;
    m_drawn = DrawnDialogs::shownIn(*window());
    QObject *parts = DrawnDialogs::partsOf(m_drawn);
    m_nameField = DrawnDialogs::part(parts, "fileNameTextField");
    QObject *buttons = DrawnDialogs::part(parts, "buttonBox");
    if (!m_nameField || !buttons)
        return;
    // Qt's own handler joins a full path to the folder shown: the name is taken here instead.
    disconnect(m_nameField, SIGNAL(editingFinished()), parts, nullptr);
    connect(m_nameField, SIGNAL(editingFinished()), this, SLOT(takeTypedName()));
    for (int index = 0; index < buttons->property("count").toInt(); ++index) {
        QQuickItem *button = nullptr;
        // The type is named as the meta-object writes it.
        // clang-format off
        QMetaObject::invokeMethod(buttons, "itemAt", Q_RETURN_ARG(QQuickItem*, button), Q_ARG(int, index));
        // clang-format on
        const QObject *role = button ? DrawnDialogs::attachedOf(button, buttons, "QQuickDialogButtonBox") : nullptr;
        if (role && role->property("buttonRole").toInt() == QDialogButtonBox::AcceptRole)
            m_saveButton = button;
    }
    if (!m_saveButton)
        return;
    // The press comes before the click that answers the dialog.
    connect(m_saveButton, SIGNAL(pressed()), this, SLOT(takeTypedName()));
    // Qt enables Save only once it has taken a name, which a folder change clears.
    connect(m_nameField, SIGNAL(textChanged()), this, SLOT(enableSave()));
    enableSave();
    m_folder = m_drawn->property("currentFolder").toUrl();
    noteName();
    connect(m_nameField, SIGNAL(textChanged()), this, SLOT(noteName()));
    // Emitted once Qt has put the new folder's first entry in the field.
    connect(m_drawn, SIGNAL(currentFolderChanged(QUrl)), this, SLOT(keepName()));
}

void SaveAsTyped::noteName()
{
    const QUrl folder = m_drawn ? m_drawn->property("currentFolder").toUrl() : QUrl();
    // What Qt puts in the field as it changes folders is no name of the user's.
    if (!m_nameField || folder != m_folder)
        return;
    const QString shown = m_nameField->property("text").toString();
    if (!shown.isEmpty() && !QFileInfo(pathOf(shown, folder.toLocalFile())).isDir())
        m_name = shown;
}

void SaveAsTyped::keepName()
{
    m_folder = m_drawn->property("currentFolder").toUrl();
    if (m_name.isEmpty() || !m_nameField)
        return;
    m_nameField->setProperty("text", m_name);
    takeTypedName();
}

void SaveAsTyped::enableSave()
{
    if (m_saveButton && m_nameField)
        m_saveButton->setEnabled(!m_nameField->property("text").toString().isEmpty());
}

void SaveAsTyped::takeTypedName()
{
    if (!m_drawn || !m_nameField)
        return;
    const QString typed = m_nameField->property("text").toString();
    const QUrl chosen = m_drawn->property("selectedFile").toUrl();
    if (typed.isEmpty() || (chosen.isLocalFile() && chosen.fileName() == typed))
        return;
    const QString shown = m_drawn->property("currentFolder").toUrl().toLocalFile();
    const QFileInfo file(pathOf(typed, shown));
    // The list shows where the file goes.
    if (file.absolutePath() != QDir::cleanPath(shown) && file.dir().exists())
        m_drawn->setProperty("currentFolder", QUrl::fromLocalFile(file.absolutePath()));
    m_drawn->setProperty("selectedFile", QUrl::fromLocalFile(file.filePath()));
}

void SaveAsTyped::answer()
{
    takeTypedName();
    const QString chosen = m_drawn->property("selectedFile").toUrl().toLocalFile();
    if (chosen.isEmpty())
        return;
    if (QFileInfo(chosen).isDir()) {
        m_drawn->setProperty("currentFolder", QUrl::fromLocalFile(chosen));
        return;
    }
    // Answered once the key has been dealt with, so the dialog isn't closed under its delivery.
    QMetaObject::invokeMethod(owner(), "accept", Qt::QueuedConnection);
}
