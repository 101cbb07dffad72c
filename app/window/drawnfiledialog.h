#pragma once

#include "app/window/attachedkeyfilter.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QWheelEvent;

// Qt's own file and folder dialogs, drawn in the window where the desktop brings none, as the
// window's own views are: their path bar takes the window's colours (Qt leaves it white, under the
// light text of a dark window), and the wheel scrolls their list also over a modal sheet, which
// otherwise takes every wheel turn that doesn't land in it. Attached to a file or folder dialog:
// `DrawnFileDialog.enabled: true`. A desktop's own dialog is left alone.
class DrawnFileDialog : public AttachedKeyFilter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DrawnFileDialog is attached to a file or folder dialog")
    QML_ATTACHED(DrawnFileDialog)

public:
    explicit DrawnFileDialog(QObject *dialog);

    static DrawnFileDialog *qmlAttachedProperties(QObject *dialog) { return new DrawnFileDialog(dialog); }

protected:
    [[nodiscard]] QQuickWindow *shownWindow() const override;
    bool filterKey(const QKeyEvent &) override { return false; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    // Gives the path bar the window's colours each time the dialog shows.
    void colourPathBar();

private:
    // Scrolls the list by the turn when it is over the list; false when it is not.
    bool scroll(const QWheelEvent &wheel);

    QPointer<QQuickItem> m_list;
};
