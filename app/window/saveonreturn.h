#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// Return in the name field of Qt's own save dialog saves, as the Save button does: Qt 6.4 leaves
// the key unanswered there. Attached to a file dialog: `SaveOnReturn.enabled: true`. A desktop's
// own dialog answers its keys itself and is left alone.
class SaveOnReturn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SaveOnReturn is attached to a file dialog")
    QML_ATTACHED(SaveOnReturn)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit SaveOnReturn(QObject *dialog);

    static SaveOnReturn *qmlAttachedProperties(QObject *dialog) { return new SaveOnReturn(dialog); }

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

Q_SIGNALS:
    void enabledChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void update();

private:
    QObject *m_dialog;
    bool m_enabled = false;
    QPointer<QQuickWindow> m_window;
};
