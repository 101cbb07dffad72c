#pragma once

#include "app/window/attachedkeyfilter.h"

#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

// Keeps Tab and Shift+Tab inside a modal sheet while it is open: the keys move among the sheet's
// own controls and wrap around, so nothing in the window behind takes the focus. Attached to a
// popup: `FocusTrap.enabled: true`.
class FocusTrap : public AttachedKeyFilter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("FocusTrap is attached to a popup")
    QML_ATTACHED(FocusTrap)

public:
    explicit FocusTrap(QObject *popup);

    static FocusTrap *qmlAttachedProperties(QObject *popup) { return new FocusTrap(popup); }

    // The control after (or before) `from` in the window's focus chain that lies inside the
    // scope, wrapping around; null when the scope holds none.
    [[nodiscard]] static QQuickItem *nextInside(const QQuickItem &scope, QQuickItem *from, bool forward);

protected:
    [[nodiscard]] QQuickWindow *shownWindow() const override;
    bool filterKey(const QKeyEvent &key) override;

private:
    // The popup's own item, which holds its header, content and footer.
    [[nodiscard]] QQuickItem *scope() const;
};
