/*
 * Holds one history entry as plain values, readable from C++ and from QML. Item and author are
 * kept as optional ids, next to a copy of the item's title, so the entry's text can be read
 * without looking the item up. Setters go through the base class's assign() with the property's
 * name, while the properties themselves have no WRITE part, so QML can read them but not assign to
 * them.
 */
#pragma once

#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

// One entry of the activity history: what happened ("created", "completed", "checkedIn", ...)
// to which item ("task", "list", "habit", "focus", "partner", "calendar"), by whom. Appended,
// never edited.
class ActivityEvent : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString entityKind READ entityKind NOTIFY changed)
    Q_PROPERTY(QVariant entityID READ entityIDForQml NOTIFY changed)
    Q_PROPERTY(QString entityTitle READ entityTitle NOTIFY changed)
    Q_PROPERTY(QString action READ action NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(QVariant authorID READ authorIDForQml NOTIFY changed)
    Q_PROPERTY(QDateTime createdAt READ createdAt NOTIFY changed)
    Q_PROPERTY(bool isShared READ isShared NOTIFY changed)

public:
    // Every argument has a default, so ActivityEvent() is valid and gives a "task" / "created"
    // entry with no item id, no author, empty texts and sharing off.
    explicit ActivityEvent(const QString &entityKind = QStringLiteral("task"), std::optional<QUuid> entityID = {},
                           const QString &entityTitle = {}, const QString &action = QStringLiteral("created"),
                           const QString &detail = {}, std::optional<QUuid> authorID = {}, bool isShared = false);
    // Sets none of the fields below: ids and texts start empty, createdAt starts as an invalid
    // QDateTime and isShared as false.
    explicit ActivityEvent(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString entityKind() const { return m_entityKind; }
    // The string repeats the name used in Q_PROPERTY and in the field list of staticEntityType().
    // Nothing checks the three spellings against each other at compile time, so a rename has to
    // change them together.
    void setEntityKind(const QString &value) { assign(m_entityKind, value, "entityKind"); }
    [[nodiscard]] std::optional<QUuid> entityID() const { return m_entityID; }
    void setEntityID(const std::optional<QUuid> &value) { assign(m_entityID, value, "entityID"); }
    [[nodiscard]] QString entityTitle() const { return m_entityTitle; }
    void setEntityTitle(const QString &value) { assign(m_entityTitle, value, "entityTitle"); }
    [[nodiscard]] QString action() const { return m_action; }
    void setAction(const QString &value) { assign(m_action, value, "action"); }
    [[nodiscard]] QString detail() const { return m_detail; }
    void setDetail(const QString &value) { assign(m_detail, value, "detail"); }
    [[nodiscard]] std::optional<QUuid> authorID() const { return m_authorID; }
    void setAuthorID(const std::optional<QUuid> &value) { assign(m_authorID, value, "authorID"); }
    [[nodiscard]] QDateTime createdAt() const { return m_createdAt; }
    void setCreatedAt(const QDateTime &value) { assign(m_createdAt, value, "createdAt"); }
    [[nodiscard]] bool isShared() const { return m_isShared; }
    void setIsShared(bool value) { assign(m_isShared, value, "isShared"); }

private:
    // QML has no form for std::optional, so the two ids are exposed as QVariant through these
    // private getters, while C++ callers use the typed ones.
    [[nodiscard]] QVariant entityIDForQml() const { return QmlForm::of(m_entityID); }
    [[nodiscard]] QVariant authorIDForQml() const { return QmlForm::of(m_authorID); }

    QString m_entityKind;
    std::optional<QUuid> m_entityID;
    QString m_entityTitle;
    QString m_action;
    QString m_detail;
    std::optional<QUuid> m_authorID;
    QDateTime m_createdAt;
    // The one field with an initializer of its own, since a plain bool would otherwise be left
    // indeterminate by the loading constructor.
    bool m_isShared = false;
};
