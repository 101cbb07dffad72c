#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// A sheet as a screen reader meets it: a dialog with a name, and, while a modal one is up, the
// window behind it out of reach as it is for the pointer and the keys: disabled, so it offers no
// focus and no action, and out of the reader's tree, since Qt 6.4 reports no disabled state to
// a reader, so that its review meets only the sheet (and the menu bar). The window's node leaves
// out what lies behind (`keepsFromReader`), so that nothing in it changes its parent: a reader
// keeps the parent it first learns of, and Qt never tells it of a new one. Attached to a popup
// (`AccessibleSheet.name: title`, modal while the popup is modal and open) or to an item that
// covers the window (`AccessibleSheet.modal: true`, modal while shown); a popup may add what a
// reader says after its name (`AccessibleSheet.description`). All this only while a screen reader
// is on, so what the window draws does not change.
class AccessibleSheet : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AccessibleSheet is attached to a popup or an item")
    QML_ATTACHED(AccessibleSheet)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(bool modal READ isModal WRITE setModal NOTIFY modalChanged)

public:
    explicit AccessibleSheet(QObject *sheet);
    ~AccessibleSheet() override;

    static AccessibleSheet *qmlAttachedProperties(QObject *sheet) { return new AccessibleSheet(sheet); }

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name);
    [[nodiscard]] QString description() const { return m_description; }
    void setDescription(const QString &description);
    [[nodiscard]] bool isModal() const { return m_modal; }
    void setModal(bool modal);

    void accessibilityActiveChanged(bool active) override;

    // Whether the item is the one a modal sheet shows as it is up, from the moment it shows: the
    // dialog a screen reader takes for the active one.
    [[nodiscard]] static bool isUpWith(const QObject &item);
    // Whether a sheet that holds the window keeps the item, which lies behind it, from a reader.
    [[nodiscard]] static bool keepsFromReader(const QQuickItem &item);

Q_SIGNALS:
    void nameChanged();
    void descriptionChanged();
    void modalChanged();

private Q_SLOTS:
    void update();

private:
    // The popup's own item (which a screen reader reads as the dialog), or the item itself.
    [[nodiscard]] QQuickItem *sheetItem() const;
    // Whether the sheet holds the window now.
    [[nodiscard]] bool holdsWindow() const;
    // Whether the sheet is modal and shown, its entrance and exit included.
    [[nodiscard]] bool isUp() const;
    // The items beside the sheet that make up the window behind it; the menu bar stays in reach.
    [[nodiscard]] QList<QQuickItem *> windowBehind() const;
    void release();
    // Enables what the sheet disabled, and gives the window back to the reader.
    void restore();
    // Tells a reader that the children of the sheet's window changed.
    void announceNewTree() const;
    [[nodiscard]] static bool screenReaderOn();

    QObject *m_sheet;
    bool m_isPopup;
    QString m_name;
    QString m_description;
    bool m_modal = false;
    // What this sheet disabled, to enable again when it goes; what was disabled before stays so.
    QList<QPointer<QQuickItem>> m_disabled;
    // Whether the sheet took the window from the reader.
    bool m_holding = false;
};
