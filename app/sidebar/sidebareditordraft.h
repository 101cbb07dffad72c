#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the list or tag editor holds until Create or Save: the record it edits (none for a new
// one) and the colour, icon and folder chosen so far. Nothing is written before the save.
class SidebarEditorDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sidebar controller owns the editors' drafts")
    /// The list or tag being edited; null while making a new one.
    Q_PROPERTY(QObject *record READ record NOTIFY loaded)
    /// The record's name when the editor opened; empty for a new one.
    Q_PROPERTY(QString name READ name NOTIFY loaded)
    /// The sheet's title and its confirm button: "New List" and Create, or "Edit List" and Save.
    Q_PROPERTY(QString title READ title NOTIFY loaded)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY loaded)
    Q_PROPERTY(QString colorHex READ colorHex WRITE setColorHex NOTIFY changed)
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY changed)
    /// The list's folder; null for none.
    Q_PROPERTY(QObject *group READ group WRITE setGroup NOTIFY changed)
    /// Whether the sheet offers a folder: not for a partner's list, of which the user edits the
    /// name, colour and icon alone.
    Q_PROPERTY(bool choosesFolder READ choosesFolder NOTIFY loaded)

public:
    enum class Kind { List, Tag };

    // A new record starts with these; a tag's icon stays empty.
    SidebarEditorDraft(Kind kind, const QString &defaultColorHex, const QString &defaultIcon,
                       QObject *parent = nullptr);

    [[nodiscard]] QObject *record() const { return m_record; }
    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString confirmText() const;
    [[nodiscard]] QString colorHex() const { return m_colorHex; }
    void setColorHex(const QString &colorHex);
    [[nodiscard]] QString icon() const { return m_icon; }
    void setIcon(const QString &icon);
    [[nodiscard]] QObject *group() const { return m_group; }
    void setGroup(QObject *group);
    [[nodiscard]] bool choosesFolder() const;

    // Starts over from the list or tag, or from the defaults when it is null.
    Q_INVOKABLE void load(QObject *record);

Q_SIGNALS:
    void loaded();
    void changed();

private:
    const Kind m_kind;
    const QString m_defaultColorHex;
    const QString m_defaultIcon;
    QPointer<QObject> m_record;
    QString m_name;
    QString m_colorHex;
    QString m_icon;
    QPointer<QObject> m_group;
};
