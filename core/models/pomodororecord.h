#pragma once

#include "platform/store/persistentmodel.h"

#include <QDateTime>
#include <QString>

// One timed focus interval of the older kind. Nothing writes these any more (focus sessions are
// FocusSession records); they stay in the schema so that existing stores open and can be cleared.
class PomodoroRecord : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QDateTime startedAt READ startedAt NOTIFY changed)
    Q_PROPERTY(int durationSeconds READ durationSeconds NOTIFY changed)
    Q_PROPERTY(QString taskTitle READ taskTitle NOTIFY changed)
    Q_PROPERTY(bool completed READ completed NOTIFY changed)

public:
    PomodoroRecord();
    explicit PomodoroRecord(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QDateTime startedAt() const { return m_startedAt; }
    void setStartedAt(const QDateTime &value) { assign(m_startedAt, value, "startedAt"); }
    [[nodiscard]] int durationSeconds() const { return m_durationSeconds; }
    void setDurationSeconds(int value) { assign(m_durationSeconds, value, "durationSeconds"); }
    [[nodiscard]] QString taskTitle() const { return m_taskTitle; }
    void setTaskTitle(const QString &value) { assign(m_taskTitle, value, "taskTitle"); }
    [[nodiscard]] bool completed() const { return m_completed; }
    void setCompleted(bool value) { assign(m_completed, value, "completed"); }

private:
    QDateTime m_startedAt;
    int m_durationSeconds = 0;
    QString m_taskTitle;
    bool m_completed = false;
};
