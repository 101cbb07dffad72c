#pragma once

#include "app/window/attachedkeyfilter.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Qt's own save dialog, drawn in the window where the desktop brings none, takes the name from its
// field only when the field loses the keys (a click on Save need not take them, and Return is left
// unanswered) and then joins whatever was typed to the folder shown; a move to another folder
// drops the name. Attached to a file dialog (`SaveAsTyped.enabled: true`), this answers Save and
// Return with the name as typed: a full path or "~/…" as it is, any other name in the folder
// shown, and a folder is opened instead; the name goes along into each folder opened. A desktop's
// own dialog answers itself and is left alone.
class SaveAsTyped : public AttachedKeyFilter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SaveAsTyped is attached to a file dialog")
    QML_ATTACHED(SaveAsTyped)

public:
    explicit SaveAsTyped(QObject *dialog);

    static SaveAsTyped *qmlAttachedProperties(QObject *dialog) { return new SaveAsTyped(dialog); }

    // The file that a name typed with this folder shown names; empty for no name.
    [[nodiscard]] static QString pathOf(const QString &typed, const QString &shownFolder);

protected:
    [[nodiscard]] QQuickWindow *shownWindow() const override;
    bool filterKey(const QKeyEvent &key) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    // Makes the name typed into the field the dialog's choice, unless it is that already.
    void takeTypedName();
    // Save is there to click while the field holds a name.
    void enableSave();
    // Notes the file name the field shows in the folder shown; a folder's name is no file name.
    void noteName();
    // Another folder is shown: the name the field held goes along.
    void keepName();

private:
    // Finds Qt's dialog in the window, its name field and its Save button.
    void findDrawnDialog();
    // Return in the name field: a folder opens, a file is the answer.
    void answer();

    // The dialog Qt draws (a QQuickFileDialogImpl) and its parts.
    QPointer<QObject> m_drawn;
    QPointer<QQuickItem> m_nameField;
    QPointer<QQuickItem> m_saveButton;
    // The last file name the field showed, and the folder it was shown in.
    QString m_name;
    QUrl m_folder;
};
