/*
 * Holds a list's plain fields as members and leaves its links to a group and to tasks with the
 * base class, which is asked for them by relation number. C++ code changes a field through its
 * setter, which passes the member, the new value and the field's name to assign. QML can only
 * read, as no property has a WRITE part. The properties share one changed signal, so a binding to
 * one of them is re-evaluated whenever that signal is emitted, whichever field caused it.
 */
#pragma once

#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QString>
#include <QUuid>
#include <optional>

class ListGroup;
// The group property is a pointer to a class that is only declared here. The code moc generates
// needs the full type, and this gives it the header without making every includer of this one pull
// it in.
Q_MOC_INCLUDE("core/models/listgroup.h")
class TaskItem;

// A list of tasks, optionally inside a folder; the Inbox is the list with isInbox set.
class TaskList : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(double sortOrder READ sortOrder NOTIFY changed)
    Q_PROPERTY(bool isInbox READ isInbox NOTIFY changed)
    Q_PROPERTY(bool isShared READ isShared NOTIFY changed)
    Q_PROPERTY(bool receivedFromPartner READ receivedFromPartner NOTIFY changed)
    Q_PROPERTY(QVariant partnerAccountID READ partnerAccountIDForQml NOTIFY changed)
    Q_PROPERTY(ListGroup *group READ group NOTIFY changed)
    Q_PROPERTY(QList<QObject *> tasks READ tasksForQml NOTIFY changed)

public:
    // The order matches the relation list in staticEntityType(): group is 0, tasks is 1.
    // Reordering one without the other would make the accessors address the wrong relation.
    enum Relation { GroupRelation, TasksRelation };

    // With every argument defaulted this is also the default constructor. The sharing fields are
    // not parameters: a new list starts unshared, with no partner, until their setters are called.
    explicit TaskList(const QString &name = {}, const QString &colorHex = QStringLiteral("4772FA"),
                      const QString &icon = QStringLiteral("list.bullet"), double sortOrder = 0, bool isInbox = false);
    explicit TaskList(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString name() const { return m_name; }
    // The literal repeats the name registered for the field in staticEntityType(), here and in the
    // other setters; a renamed field has to change in both places.
    void setName(const QString &value) { assign(m_name, value, "name"); }
    [[nodiscard]] QString colorHex() const { return m_colorHex; }
    void setColorHex(const QString &value) { assign(m_colorHex, value, "colorHex"); }
    [[nodiscard]] QString icon() const { return m_icon; }
    void setIcon(const QString &value) { assign(m_icon, value, "icon"); }
    [[nodiscard]] double sortOrder() const { return m_sortOrder; }
    void setSortOrder(double value) { assign(m_sortOrder, value, "sortOrder"); }
    [[nodiscard]] bool isInbox() const { return m_isInbox; }
    void setIsInbox(bool value) { assign(m_isInbox, value, "isInbox"); }
    [[nodiscard]] bool isShared() const { return m_isShared; }
    void setIsShared(bool value) { assign(m_isShared, value, "isShared"); }
    // Set by the pull for a record a partner's change brought here: theirs, held while they share it.
    [[nodiscard]] bool receivedFromPartner() const { return m_receivedFromPartner; }
    void setReceivedFromPartner(bool value) { assign(m_receivedFromPartner, value, "receivedFromPartner"); }
    // The partner whose record it is, for one received from a partner; none for one received before
    // records said whose they were.
    [[nodiscard]] std::optional<QUuid> partnerAccountID() const { return m_partnerAccountID; }
    void setPartnerAccountID(const std::optional<QUuid> &value)
    {
        assign(m_partnerAccountID, value, "partnerAccountID");
    }

    [[nodiscard]] ListGroup *group() const;
    void setGroup(ListGroup *group);
    [[nodiscard]] QList<TaskItem *> tasks() const;
    void addTask(TaskItem *task);

    // Open, untrashed top-level tasks of the list.
    [[nodiscard]] int activeTaskCount() const;

private:
    // QML has no std::optional, so the property hands out a QVariant instead.
    [[nodiscard]] QVariant partnerAccountIDForQml() const { return QmlForm::of(m_partnerAccountID); }
    // Passes on the untyped records, since QML needs only QObject pointers; C++ callers get
    // TaskItem pointers from tasks().
    [[nodiscard]] QList<QObject *> tasksForQml() const { return QmlForm::of(toMany(TasksRelation)); }

    QString m_name;
    QString m_colorHex;
    QString m_icon;
    double m_sortOrder = 0;
    bool m_isInbox = false;
    bool m_isShared = false;
    bool m_receivedFromPartner = false;
    std::optional<QUuid> m_partnerAccountID;
};
