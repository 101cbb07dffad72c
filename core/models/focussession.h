/*
 * Declares the record of a focus session, with typed accessors for C++ and read-only properties
 * for QML. The fields are independent: no setter works out another field, so the code that ends a
 * session sets its end, length, result and points itself. Values that may be missing are
 * std::optional in C++ and pass through QmlForm into a QVariant for QML.
 */
#pragma once

#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

// One recorded focus session: when and how long it ran, what it was for, the plant it grew,
// whether it ran to its end or withered, and its points. Breaks are never recorded. The task and
// list are kept by id and title, so deleting them leaves the session as it was.
class FocusSession : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QDateTime startedAt READ startedAt NOTIFY changed)
    Q_PROPERTY(QVariant endedAt READ endedAtForQml NOTIFY changed)
    Q_PROPERTY(int durationSeconds READ durationSeconds NOTIFY changed)
    /// The timer mode's text: "focus", "shortBreak" or "longBreak".
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QVariant taskID READ taskIDForQml NOTIFY changed)
    Q_PROPERTY(QString taskTitle READ taskTitle NOTIFY changed)
    Q_PROPERTY(QString subjectName READ subjectName NOTIFY changed)
    Q_PROPERTY(QVariant listID READ listIDForQml NOTIFY changed)
    Q_PROPERTY(QString listName READ listName NOTIFY changed)
    Q_PROPERTY(QString plantID READ plantID NOTIFY changed)
    Q_PROPERTY(bool completed READ completed NOTIFY changed)
    Q_PROPERTY(bool withered READ withered NOTIFY changed)
    Q_PROPERTY(int pointsEarned READ pointsEarned NOTIFY changed)

public:
    FocusSession();
    explicit FocusSession(const LoadingTag &tag);
    FocusSession(const QDateTime &startedAt, const QString &kind);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QDateTime startedAt() const { return m_startedAt; }
    void setStartedAt(const QDateTime &value) { assign(m_startedAt, value, "startedAt"); }
    [[nodiscard]] std::optional<QDateTime> endedAt() const { return m_endedAt; }
    // Setting the end does not touch durationSeconds.
    void setEndedAt(const std::optional<QDateTime> &value) { assign(m_endedAt, value, "endedAt"); }
    [[nodiscard]] int durationSeconds() const { return m_durationSeconds; }
    // Stored, not derived from the two moments. A session from 10:00 to 10:30 reads 0 until 1800
    // is set here, and a different length can be kept just as well.
    void setDurationSeconds(int value) { assign(m_durationSeconds, value, "durationSeconds"); }
    [[nodiscard]] QString kind() const { return m_kind; }
    void setKind(const QString &value) { assign(m_kind, value, "kind"); }
    [[nodiscard]] std::optional<QUuid> taskID() const { return m_taskID; }
    // The id and the title are set separately, so a caller that changes the task sets both.
    void setTaskID(const std::optional<QUuid> &value) { assign(m_taskID, value, "taskID"); }
    [[nodiscard]] QString taskTitle() const { return m_taskTitle; }
    void setTaskTitle(const QString &value) { assign(m_taskTitle, value, "taskTitle"); }
    [[nodiscard]] QString subjectName() const { return m_subjectName; }
    void setSubjectName(const QString &value) { assign(m_subjectName, value, "subjectName"); }
    [[nodiscard]] std::optional<QUuid> listID() const { return m_listID; }
    // As with the task, listName does not follow the id and is set by its own call.
    void setListID(const std::optional<QUuid> &value) { assign(m_listID, value, "listID"); }
    [[nodiscard]] QString listName() const { return m_listName; }
    void setListName(const QString &value) { assign(m_listName, value, "listName"); }
    [[nodiscard]] QString plantID() const { return m_plantID; }
    // A plain id text, not checked against the plants unlocked in ForestProfile.
    void setPlantID(const QString &value) { assign(m_plantID, value, "plantID"); }
    [[nodiscard]] bool completed() const { return m_completed; }
    // Does not clear withered, nor does setWithered() clear this. Both are false in a new session,
    // which tells a session without a result from one that ended either way.
    void setCompleted(bool value) { assign(m_completed, value, "completed"); }
    [[nodiscard]] bool withered() const { return m_withered; }
    void setWithered(bool value) { assign(m_withered, value, "withered"); }
    [[nodiscard]] int pointsEarned() const { return m_pointsEarned; }
    // Only records the points on the session. The totals in ForestProfile are separate fields and
    // are raised by their own setters.
    void setPointsEarned(int value) { assign(m_pointsEarned, value, "pointsEarned"); }

private:
    // These private readers exist for the properties alone, since QML has no type for
    // std::optional; C++ code uses the typed getters.
    [[nodiscard]] QVariant endedAtForQml() const { return QmlForm::of(m_endedAt); }
    [[nodiscard]] QVariant taskIDForQml() const { return QmlForm::of(m_taskID); }
    [[nodiscard]] QVariant listIDForQml() const { return QmlForm::of(m_listID); }

    QDateTime m_startedAt;
    // None until an end is set, so a session that has not ended differs from one with an end.
    std::optional<QDateTime> m_endedAt;
    int m_durationSeconds = 0;
    QString m_kind;
    // None when no task is set. The title beside it is a plain text, empty in that case unless it
    // is set by itself.
    std::optional<QUuid> m_taskID;
    QString m_taskTitle;
    QString m_subjectName;
    std::optional<QUuid> m_listID;
    QString m_listName;
    // The same id is among the plants a new ForestProfile has unlocked, and is the one it selects.
    QString m_plantID = QStringLiteral("sprout");
    bool m_completed = false;
    bool m_withered = false;
    int m_pointsEarned = 0;
};
