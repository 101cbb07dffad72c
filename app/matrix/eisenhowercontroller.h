#pragma once

#include "app/matrix/matrixcollaborators.h"
#include "app/matrix/matrixquadrantcontroller.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class ModelContext;
class SectionRefresh;
class TaskItem;

// The Eisenhower matrix section: the four quadrants, the count of open tasks, and the edits of
// its rows, drops and add fields. Each edit goes the way the same edit goes in the task list.
class EisenhowerController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    /// The quadrants in grid order: I and II on top, III and IV below.
    Q_PROPERTY(QList<QObject *> quadrants READ quadrants NOTIFY attached)
    Q_PROPERTY(QString countText READ countText NOTIFY countChanged)
    /// The Move to Quadrant menu: one entry per quadrant, the value its position.
    Q_PROPERTY(QVariantList quadrantChoices READ quadrantChoices NOTIFY attached)
    /// What a reader hears of the last completion, said as it changes: Space removes the row
    /// with the keys, and the next row alone did not say that the task was done.
    Q_PROPERTY(QString spokenChange READ spokenChange NOTIFY spokenChangeChanged)

public:
    using Collaborators = MatrixCollaborators;

    explicit EisenhowerController(QObject *parent = nullptr);
    explicit EisenhowerController(const Collaborators &collaborators, QObject *parent = nullptr);
    ~EisenhowerController() override;

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] QList<QObject *> quadrants() const;
    [[nodiscard]] MatrixQuadrantController *quadrant(int position) const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QVariantList quadrantChoices() const;
    [[nodiscard]] QString spokenChange() const { return m_spokenChange; }

    // Moves the dragged tasks into the quadrant; false, changing nothing, when the text names no task.
    Q_INVOKABLE bool drop(int position, const QString &dragText);
    // Whether the task sits in the quadrant at this position, whose menu entry is then disabled.
    [[nodiscard]] Q_INVOKABLE bool isInQuadrant(const TaskItem *task, int position) const;
    Q_INVOKABLE void moveToQuadrant(TaskItem *task, int position);
    Q_INVOKABLE void toggleCompleted(TaskItem *task);
    Q_INVOKABLE void moveToTrash(TaskItem *task);
    // Leaves the matrix for the task in the Tasks section's All list.
    Q_INVOKABLE void openDetails(TaskItem *task);
    // Adds the typed line in the quadrant; false for a blank line, which stays as typed.
    Q_INVOKABLE bool add(int position, const QString &line);

Q_SIGNALS:
    void attached();
    void countChanged();
    void spokenChangeChanged();

private:
    void attach(const Collaborators &collaborators);
    void recount();

    std::unique_ptr<Collaborators> m_collaborators;
    std::unique_ptr<SectionRefresh> m_recount;
    std::vector<std::unique_ptr<MatrixQuadrantController>> m_quadrants;
    qsizetype m_count = 0;
    QString m_spokenChange;
};
