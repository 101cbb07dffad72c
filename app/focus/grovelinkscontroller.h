#pragma once

#include "app/focus/grovestorewatch.h"

#include <QMetaObject>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class FocusEngine;
class GroveRewarder;
class ModelContext;

// The C++ side of the timer page's link section: which task, project and subject the next focus
// session is for. The links live in the focus engine; this only offers, sets and clears them.
class GroveLinksController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    /// MenuChoice entries of up to 30 open tasks due today or in the Inbox; the value is the id.
    Q_PROPERTY(QVariantList tasks READ tasks NOTIFY changed)
    Q_PROPERTY(QString taskLabel READ taskLabel NOTIFY changed)
    Q_PROPERTY(bool hasTaskLink READ hasTaskLink NOTIFY changed)
    Q_PROPERTY(bool canClearTask READ canClearTask NOTIFY changed)
    /// MenuChoice entries of the lists other than the Inbox; the value is the id.
    Q_PROPERTY(QVariantList projects READ projects NOTIFY changed)
    Q_PROPERTY(QString projectLabel READ projectLabel NOTIFY changed)
    Q_PROPERTY(bool hasProjectLink READ hasProjectLink NOTIFY changed)
    Q_PROPERTY(bool canClearProject READ canClearProject NOTIFY changed)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY changed)
    Q_PROPERTY(QStringList recentSubjects READ recentSubjects NOTIFY changed)

public:
    // Made by QML: takes its collaborators from the view services in classBegin().
    explicit GroveLinksController(QObject *parent = nullptr);
    GroveLinksController(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder,
                         QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] QVariantList tasks() const;
    [[nodiscard]] QString taskLabel() const;
    [[nodiscard]] bool hasTaskLink() const;
    [[nodiscard]] bool canClearTask() const;
    [[nodiscard]] QVariantList projects() const;
    [[nodiscard]] QString projectLabel() const;
    [[nodiscard]] bool hasProjectLink() const;
    [[nodiscard]] bool canClearProject() const;
    [[nodiscard]] QString subject() const;
    // Stored as typed, spaces included.
    void setSubject(const QString &subject);
    [[nodiscard]] QStringList recentSubjects() const;

    // The task and, when it lies in a list other than the Inbox, that list.
    Q_INVOKABLE void linkTask(const QString &taskID);
    Q_INVOKABLE void clearTask();
    Q_INVOKABLE void linkProject(const QString &listID);
    Q_INVOKABLE void clearProject();

Q_SIGNALS:
    void changed();

private:
    void attach(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder);
    ModelContext *m_context = nullptr;
    FocusEngine *m_engine = nullptr;
    GroveRewarder *m_rewarder = nullptr;
    GroveStoreWatch m_store { this };
};
