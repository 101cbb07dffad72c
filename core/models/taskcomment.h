/*
 * Declares a comment with its text, author, creation time and the task it hangs on. The plain
 * fields are members changed through assign, while the task is a relation kept by the base class
 * and has no member here.
 */
#pragma once

#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

class TaskItem;
// The task property points to a type that is only forward-declared here, so moc's generated code
// needs this header to see the full class.
Q_MOC_INCLUDE("core/models/taskitem.h")

// One comment on one task; only its author edits or deletes it.
class TaskComment : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QVariant authorID READ authorIDForQml NOTIFY changed)
    Q_PROPERTY(QDateTime createdAt READ createdAt NOTIFY changed)
    Q_PROPERTY(TaskItem *task READ task NOTIFY changed)
    /// Set by the pull for a comment that arrived with a partner's change: never the user's own.
    Q_PROPERTY(bool receivedFromPartner READ receivedFromPartner NOTIFY changed)

public:
    // The value is the relation's position in the list given to EntityType::make, so the two must
    // keep the same order.
    enum Relation { TaskRelation };

    explicit TaskComment(const QString &text = {}, std::optional<QUuid> authorID = {}, TaskItem *task = nullptr);
    explicit TaskComment(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &value) { assign(m_text, value, "text"); }
    // Empty when no author was given, which the constructor allows.
    [[nodiscard]] std::optional<QUuid> authorID() const { return m_authorID; }
    void setAuthorID(const std::optional<QUuid> &value) { assign(m_authorID, value, "authorID"); }
    [[nodiscard]] QDateTime createdAt() const { return m_createdAt; }
    void setCreatedAt(const QDateTime &value) { assign(m_createdAt, value, "createdAt"); }

    [[nodiscard]] bool receivedFromPartner() const { return m_receivedFromPartner; }
    void setReceivedFromPartner(bool value) { assign(m_receivedFromPartner, value, "receivedFromPartner"); }

    [[nodiscard]] TaskItem *task() const;
    void setTask(TaskItem *task);

private:
    [[nodiscard]] QVariant authorIDForQml() const { return QmlForm::of(m_authorID); }

    QString m_text;
    std::optional<QUuid> m_authorID;
    // Set from the clock by the ordinary constructor, and invalid after the LoadingTag one.
    QDateTime m_createdAt;
    bool m_receivedFromPartner = false;
};
