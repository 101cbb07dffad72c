#pragma once

#include "app/window/attachedkeyfilter.h"

#include <QtQml/qqmlregistration.h>

// Return in the name field of Qt's own save dialog saves, as the Save button does: Qt 6.4 leaves
// the key unanswered there. Attached to a file dialog: `SaveOnReturn.enabled: true`. A desktop's
// own dialog answers its keys itself and is left alone.
class SaveOnReturn : public AttachedKeyFilter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SaveOnReturn is attached to a file dialog")
    QML_ATTACHED(SaveOnReturn)

public:
    explicit SaveOnReturn(QObject *dialog);

    static SaveOnReturn *qmlAttachedProperties(QObject *dialog) { return new SaveOnReturn(dialog); }

protected:
    [[nodiscard]] QQuickWindow *shownWindow() const override;
    bool filterKey(const QKeyEvent &key) override;
};
