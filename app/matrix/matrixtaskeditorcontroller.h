#pragma once

#include "app/matrix/matrixcollaborators.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ModelContext;
class TaskItem;

// The small editor a matrix row opens: the task's title, due date and time, completing it, and
// the way to its details. Every change is written at once, logged and queued as the same change
// made in the detail panel is.
class MatrixTaskEditorController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(TaskItem *task READ task WRITE setTask NOTIFY taskChanged)
    Q_PROPERTY(bool hasDueDate READ hasDueDate NOTIFY changed)
    Q_PROPERTY(bool includesTime READ includesTime NOTIFY changed)
    /// The due day as the picker shows it: the task's, or today without one.
    Q_PROPERTY(QString dayText READ dayText NOTIFY changed)
    Q_PROPERTY(int hour READ hour NOTIFY changed)
    Q_PROPERTY(int minute READ minute NOTIFY changed)
    Q_PROPERTY(QString completionLabel READ completionLabel NOTIFY changed)
    Q_PROPERTY(QString completionSymbol READ completionSymbol NOTIFY changed)
    Q_PROPERTY(QString completionHelp READ completionHelp NOTIFY changed)

public:
    using Collaborators = MatrixCollaborators;

    explicit MatrixTaskEditorController(QObject *parent = nullptr);
    explicit MatrixTaskEditorController(const Collaborators &collaborators, QObject *parent = nullptr);
    ~MatrixTaskEditorController() override;

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] TaskItem *task() const { return m_task; }
    void setTask(TaskItem *task);
    [[nodiscard]] bool hasDueDate() const;
    [[nodiscard]] bool includesTime() const;
    [[nodiscard]] QString dayText() const;
    [[nodiscard]] int hour() const;
    [[nodiscard]] int minute() const;
    [[nodiscard]] QString completionLabel() const;
    [[nodiscard]] QString completionSymbol() const;
    [[nodiscard]] QString completionHelp() const;

    // Takes the edited title when the field is left.
    Q_INVOKABLE void rename(const QString &title);
    // On: today, at its start; off: no date and no time.
    Q_INVOKABLE void setHasDueDate(bool on);
    // Moves the due date this many days, keeping its time.
    Q_INVOKABLE void moveDay(int days);
    // On: a date at midnight moves to 9:00, any other time stays; off keeps the stored instant.
    Q_INVOKABLE void setIncludesTime(bool on);
    Q_INVOKABLE void setTime(int hour, int minute);
    Q_INVOKABLE void toggleCompleted();
    Q_INVOKABLE void openDetails();

Q_SIGNALS:
    void taskChanged();
    void changed();

private:
    void attach(const Collaborators &collaborators);
    [[nodiscard]] QDateTime shownDue() const;

    std::unique_ptr<Collaborators> m_collaborators;
    QPointer<TaskItem> m_task;
    QMetaObject::Connection m_taskWatch;
};
