#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Where a notice to a screen reader (AccessibleNotice) stands, and when it shows: while it has
// text. A reader says a notification with the dialogs around it, and a dialog with every text in
// it, so a notice declared in a popup hangs on the window's popup layer instead, shown while what
// it was declared in is.
class AccessibleNoticeItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit AccessibleNoticeItem(QQuickItem *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);

Q_SIGNALS:
    void textChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    // Out of the popup it was declared in, onto the layer that popup lies on.
    void leavePopup();
    void updateShown();

    QString m_text;
    // Where it was declared, once it has left a popup; it shows while that does.
    QPointer<QQuickItem> m_declaredIn;
};
