#pragma once

#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QString>

class TaskItem;

// A tag that tasks carry; names need not be unique.
class Tag : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY changed)
    Q_PROPERTY(bool receivedFromPartner READ receivedFromPartner NOTIFY changed)
    Q_PROPERTY(QList<QObject *> tasks READ tasksForQml NOTIFY changed)

public:
    enum Relation { TasksRelation };

    explicit Tag(const QString &name = {}, const QString &colorHex = QStringLiteral("35C759"));
    explicit Tag(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &value) { assign(m_name, value, "name"); }
    [[nodiscard]] QString colorHex() const { return m_colorHex; }
    void setColorHex(const QString &value) { assign(m_colorHex, value, "colorHex"); }
    // Set by the pull for a record a partner's change brought here: theirs, held while they share it.
    [[nodiscard]] bool receivedFromPartner() const { return m_receivedFromPartner; }
    void setReceivedFromPartner(bool value) { assign(m_receivedFromPartner, value, "receivedFromPartner"); }

    [[nodiscard]] QList<TaskItem *> tasks() const;

private:
    [[nodiscard]] QList<QObject *> tasksForQml() const { return QmlForm::of(toMany(TasksRelation)); }

    QString m_name;
    QString m_colorHex;
    bool m_receivedFromPartner = false;
};
