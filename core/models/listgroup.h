/*
 * Holds a group's own fields as members, while its lists come from a relation kept by the base
 * class. Setters pass the member, the new value and the field name to assign(). QML gets read-only
 * properties that share the one changed signal, so changes have to be made from C++.
 */
#pragma once

#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QString>

// A forward declaration is enough, since the header uses TaskList only through pointers.
class TaskList;

// A folder of lists in the sidebar.
class ListGroup : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(double sortOrder READ sortOrder NOTIFY changed)
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY changed)
    Q_PROPERTY(bool receivedFromPartner READ receivedFromPartner NOTIFY changed)
    Q_PROPERTY(QList<QObject *> lists READ listsForQml NOTIFY changed)

public:
    // ListsRelation is 0, matching the place of "lists" in the relations given in
    // staticEntityType().
    enum Relation { ListsRelation };

    explicit ListGroup(const QString &name = {}, double sortOrder = 0);
    explicit ListGroup(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &value) { assign(m_name, value, "name"); }
    [[nodiscard]] double sortOrder() const { return m_sortOrder; }
    void setSortOrder(double value) { assign(m_sortOrder, value, "sortOrder"); }
    [[nodiscard]] bool isExpanded() const { return m_isExpanded; }
    void setIsExpanded(bool value) { assign(m_isExpanded, value, "isExpanded"); }
    // Set by the pull for a record a partner's change brought here: theirs, held while they share it.
    [[nodiscard]] bool receivedFromPartner() const { return m_receivedFromPartner; }
    void setReceivedFromPartner(bool value) { assign(m_receivedFromPartner, value, "receivedFromPartner"); }

    [[nodiscard]] QList<TaskList *> lists() const;
    void addList(TaskList *list);

private:
    // Takes the untyped toMany() result, so TaskList need not be a complete type here.
    [[nodiscard]] QList<QObject *> listsForQml() const { return QmlForm::of(toMany(ListsRelation)); }

    QString m_name;
    double m_sortOrder = 0;
    // A new group starts expanded.
    bool m_isExpanded = true;
    bool m_receivedFromPartner = false;
};
