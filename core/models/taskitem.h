#pragma once

#include "core/models/recurrencerule.h"
#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <memory>
#include <optional>
#include <span>

class Tag;
class TaskComment;
class TaskList;
Q_MOC_INCLUDE("core/models/tasklist.h")

// One task: a to-do with notes, an optional due day or moment, duration, priority, a place in a
// list, tags, subtasks, comments, reminders, a repeat rule, attachments, dependencies and the
// marks that sharing needs. It edits nothing on its own; TaskService does.
class TaskItem : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY changed)
    Q_PROPERTY(QVariant completedAt READ completedAtForQml NOTIFY changed)
    Q_PROPERTY(bool wontDo READ wontDo NOTIFY changed)
    Q_PROPERTY(QDateTime createdAt READ createdAt NOTIFY changed)
    Q_PROPERTY(QDateTime modifiedAt READ modifiedAt NOTIFY changed)
    Q_PROPERTY(QVariant dueDate READ dueDateForQml NOTIFY changed)
    Q_PROPERTY(bool hasDueTime READ hasDueTime NOTIFY changed)
    Q_PROPERTY(QVariant durationMinutes READ durationMinutesForQml NOTIFY changed)
    Q_PROPERTY(int estimatedPomos READ estimatedPomos NOTIFY changed)
    Q_PROPERTY(QVariant startDate READ startDateForQml NOTIFY changed)
    Q_PROPERTY(int priority READ priority NOTIFY changed)
    Q_PROPERTY(bool isInTrash READ isInTrash NOTIFY changed)
    Q_PROPERTY(QVariant deletedAt READ deletedAtForQml NOTIFY changed)
    Q_PROPERTY(bool isPinned READ isPinned NOTIFY changed)
    Q_PROPERTY(double sortOrder READ sortOrder NOTIFY changed)
    Q_PROPERTY(QVariant recurrenceData READ recurrenceDataForQml NOTIFY changed)
    Q_PROPERTY(QList<double> reminderOffsets READ reminderOffsets NOTIFY changed)
    Q_PROPERTY(bool isShared READ isShared NOTIFY changed)
    Q_PROPERTY(QVariant assigneeID READ assigneeIDForQml NOTIFY changed)
    Q_PROPERTY(QVariant creatorID READ creatorIDForQml NOTIFY changed)
    Q_PROPERTY(bool sharesAvailability READ sharesAvailability NOTIFY changed)
    Q_PROPERTY(bool hadAvailabilityShadow READ hadAvailabilityShadow NOTIFY changed)
    Q_PROPERTY(bool receivedFromPartner READ receivedFromPartner NOTIFY changed)
    Q_PROPERTY(QVariant partnerAccountID READ partnerAccountIDForQml NOTIFY changed)
    Q_PROPERTY(QStringList attachmentPaths READ attachmentPaths NOTIFY changed)
    Q_PROPERTY(QStringList dependencyIDs READ dependencyIDsForQml NOTIFY changed)
    Q_PROPERTY(TaskList *list READ list NOTIFY changed)
    Q_PROPERTY(TaskItem *parentTask READ parentTask NOTIFY changed)
    Q_PROPERTY(QList<QObject *> tags READ tagsForQml NOTIFY changed)
    Q_PROPERTY(QList<QObject *> comments READ commentsForQml NOTIFY changed)
    Q_PROPERTY(QList<QObject *> subtasks READ subtasksForQml NOTIFY changed)

public:
    enum Relation { ListRelation, TagsRelation, CommentsRelation, ParentRelation, SubtasksRelation };

    explicit TaskItem(const QString &title = {}, const QString &notes = {}, std::optional<QDateTime> dueDate = {},
                      bool hasDueTime = false, int priority = 0, TaskList *list = nullptr, double sortOrder = 0);
    explicit TaskItem(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &value) { assign(m_title, value, "title"); }
    [[nodiscard]] QString notes() const { return m_notes; }
    void setNotes(const QString &value) { assign(m_notes, value, "notes"); }
    [[nodiscard]] bool isCompleted() const { return flag(Completed); }
    void setIsCompleted(bool value) { setFlag(Completed, value, "isCompleted"); }
    [[nodiscard]] std::optional<QDateTime> completedAt() const { return ifValid(m_completedAt); }
    void setCompletedAt(const std::optional<QDateTime> &value)
    {
        assign(m_completedAt, value.value_or(QDateTime()), "completedAt");
    }
    [[nodiscard]] bool wontDo() const { return flag(WontDo); }
    void setWontDo(bool value) { setFlag(WontDo, value, "wontDo"); }
    [[nodiscard]] QDateTime createdAt() const { return m_createdAt; }
    void setCreatedAt(const QDateTime &value) { assign(m_createdAt, value, "createdAt"); }
    [[nodiscard]] QDateTime modifiedAt() const { return m_modifiedAt; }
    void setModifiedAt(const QDateTime &value) { assign(m_modifiedAt, value, "modifiedAt"); }
    [[nodiscard]] std::optional<QDateTime> dueDate() const { return ifValid(m_dueDate); }
    void setDueDate(const std::optional<QDateTime> &value)
    {
        assign(m_dueDate, value.value_or(QDateTime()), "dueDate");
    }
    [[nodiscard]] bool hasDueTime() const { return flag(HasDueTime); }
    void setHasDueTime(bool value) { setFlag(HasDueTime, value, "hasDueTime"); }
    [[nodiscard]] std::optional<int> durationMinutes() const { return rare(&Rare::durationMinutes); }
    void setDurationMinutes(std::optional<int> value) { assignRare(&Rare::durationMinutes, value, "durationMinutes"); }
    [[nodiscard]] int estimatedPomos() const { return rare(&Rare::estimatedPomos); }
    void setEstimatedPomos(int value) { assignRare(&Rare::estimatedPomos, value, "estimatedPomos"); }
    [[nodiscard]] std::optional<QDateTime> startDate() const { return rare(&Rare::startDate); }
    void setStartDate(const std::optional<QDateTime> &value) { assignRare(&Rare::startDate, value, "startDate"); }
    [[nodiscard]] int priority() const { return m_priority; }
    void setPriority(int value) { assign(m_priority, value, "priority"); }
    [[nodiscard]] bool isInTrash() const { return flag(InTrash); }
    void setIsInTrash(bool value) { setFlag(InTrash, value, "isInTrash"); }
    [[nodiscard]] std::optional<QDateTime> deletedAt() const { return rare(&Rare::deletedAt); }
    void setDeletedAt(const std::optional<QDateTime> &value) { assignRare(&Rare::deletedAt, value, "deletedAt"); }
    [[nodiscard]] bool isPinned() const { return flag(Pinned); }
    void setIsPinned(bool value) { setFlag(Pinned, value, "isPinned"); }
    [[nodiscard]] double sortOrder() const { return m_sortOrder; }
    void setSortOrder(double value) { assign(m_sortOrder, value, "sortOrder"); }
    [[nodiscard]] std::optional<QByteArray> recurrenceData() const { return rare(&Rare::recurrenceData); }
    void setRecurrenceData(const std::optional<QByteArray> &value)
    {
        assignRare(&Rare::recurrenceData, value, "recurrenceData");
    }
    [[nodiscard]] QList<double> reminderOffsets() const { return rare(&Rare::reminderOffsets); }
    void setReminderOffsets(const QList<double> &value)
    {
        assignRare(&Rare::reminderOffsets, value, "reminderOffsets");
    }
    [[nodiscard]] bool isShared() const { return flag(Shared); }
    void setIsShared(bool value) { setFlag(Shared, value, "isShared"); }
    [[nodiscard]] std::optional<QUuid> assigneeID() const { return rare(&Rare::assigneeID); }
    void setAssigneeID(const std::optional<QUuid> &value) { assignRare(&Rare::assigneeID, value, "assigneeID"); }
    [[nodiscard]] std::optional<QUuid> creatorID() const { return rare(&Rare::creatorID); }
    void setCreatorID(const std::optional<QUuid> &value) { assignRare(&Rare::creatorID, value, "creatorID"); }
    [[nodiscard]] bool sharesAvailability() const { return flag(SharesAvailability); }
    void setSharesAvailability(bool value) { setFlag(SharesAvailability, value, "sharesAvailability"); }
    [[nodiscard]] bool hadAvailabilityShadow() const { return flag(HadAvailabilityShadow); }
    void setHadAvailabilityShadow(bool value) { setFlag(HadAvailabilityShadow, value, "hadAvailabilityShadow"); }
    // Set by the pull for a record a partner's change brought here: theirs, held while they share it.
    [[nodiscard]] bool receivedFromPartner() const { return flag(ReceivedFromPartner); }
    void setReceivedFromPartner(bool value) { setFlag(ReceivedFromPartner, value, "receivedFromPartner"); }
    // The partner whose task it is, for one received from a partner; none for one received before
    // tasks said whose they were.
    [[nodiscard]] std::optional<QUuid> partnerAccountID() const { return rare(&Rare::partnerAccountID); }
    void setPartnerAccountID(const std::optional<QUuid> &value)
    {
        assignRare(&Rare::partnerAccountID, value, "partnerAccountID");
    }
    [[nodiscard]] QStringList attachmentPaths() const { return rare(&Rare::attachmentPaths); }
    void setAttachmentPaths(const QStringList &value) { assignRare(&Rare::attachmentPaths, value, "attachmentPaths"); }
    [[nodiscard]] QList<QUuid> dependencyIDs() const { return rare(&Rare::dependencyIDs); }
    void setDependencyIDs(const QList<QUuid> &value) { assignRare(&Rare::dependencyIDs, value, "dependencyIDs"); }

    [[nodiscard]] TaskList *list() const;
    void setList(TaskList *list);
    [[nodiscard]] QList<Tag *> tags() const;
    // The tags without a copy, for a pass over every task.
    [[nodiscard]] std::span<PersistentModel *const> tagLinks() const { return toMany(TagsRelation); }
    // Asks the memory system for the tags' links, once prefetchLinkStorage's have arrived.
    void prefetchTagLinks() const { prefetchToMany(TagsRelation); }
    void setTags(const QList<Tag *> &tags);
    void addTag(Tag *tag);
    void removeTag(Tag *tag);
    [[nodiscard]] QList<TaskComment *> comments() const;
    void addComment(TaskComment *comment);
    // The task this one is a subtask of ("parent" is taken by QObject).
    [[nodiscard]] TaskItem *parentTask() const;
    // Refused, the task keeping its parent, when it would close a loop (see wouldLoopUnder).
    void setParentTask(TaskItem *parent);
    // Whether taking that parent would close a loop: it is this task or lies below it.
    [[nodiscard]] bool wouldLoopUnder(const TaskItem &parent) const { return closesLoop(ParentRelation, parent); }
    [[nodiscard]] QList<TaskItem *> subtasks() const;
    void addSubtask(TaskItem *subtask);

    // The repeat rule stored in recurrenceData; absent when none or unreadable.
    [[nodiscard]] std::optional<RecurrenceRule> recurrenceRule() const;
    void setRecurrenceRule(const std::optional<RecurrenceRule> &rule);

    [[nodiscard]] bool isDueToday(const Calendar &calendar = Calendar::current()) const;
    [[nodiscard]] bool isOverdue(const Calendar &calendar = Calendar::current()) const;
    // Whether a partner reads the task: it is shared itself or sits in a shared list.
    [[nodiscard]] bool isSharedWithPartner() const;
    // Where the task's block ends on the calendar: due date plus its duration (60 minutes when none).
    [[nodiscard]] std::optional<QDateTime> calendarEndDate() const;
    [[nodiscard]] QList<TaskItem *> sortedSubtasks() const;
    struct Progress {
        int done = 0;
        int total = 0;
        friend bool operator==(const Progress &, const Progress &) = default;
    };
    [[nodiscard]] std::optional<Progress> subtaskProgress() const;

private:
    [[nodiscard]] QList<QObject *> tagsForQml() const { return QmlForm::of(toMany(TagsRelation)); }
    [[nodiscard]] QList<QObject *> commentsForQml() const { return QmlForm::of(toMany(CommentsRelation)); }
    [[nodiscard]] QList<QObject *> subtasksForQml() const { return QmlForm::of(toMany(SubtasksRelation)); }
    [[nodiscard]] QVariant completedAtForQml() const { return QmlForm::of(completedAt()); }
    [[nodiscard]] QVariant dueDateForQml() const { return QmlForm::of(dueDate()); }
    [[nodiscard]] QVariant durationMinutesForQml() const { return QmlForm::of(durationMinutes()); }
    [[nodiscard]] QVariant startDateForQml() const { return QmlForm::of(startDate()); }
    [[nodiscard]] QVariant partnerAccountIDForQml() const { return QmlForm::of(partnerAccountID()); }
    [[nodiscard]] QVariant deletedAtForQml() const { return QmlForm::of(deletedAt()); }
    [[nodiscard]] QVariant recurrenceDataForQml() const { return QmlForm::of(recurrenceData()); }
    [[nodiscard]] QVariant assigneeIDForQml() const { return QmlForm::of(assigneeID()); }
    [[nodiscard]] QVariant creatorIDForQml() const { return QmlForm::of(creatorID()); }
    [[nodiscard]] QStringList dependencyIDsForQml() const { return QmlForm::of(dependencyIDs()); }

    // An absent instant is held as an invalid one, the way the store writes it.
    [[nodiscard]] static std::optional<QDateTime> ifValid(const QDateTime &value)
    {
        return value.isValid() ? std::optional(value) : std::nullopt;
    }

    // Fields most tasks never set, kept aside so that such a task pays a pointer for them.
    struct Rare {
        QStringList attachmentPaths;
        QList<QUuid> dependencyIDs;
        QList<double> reminderOffsets;
        std::optional<QByteArray> recurrenceData;
        std::optional<QUuid> assigneeID;
        std::optional<QUuid> creatorID;
        std::optional<QUuid> partnerAccountID;
        std::optional<QDateTime> startDate;
        std::optional<QDateTime> deletedAt;
        std::optional<int> durationMinutes;
        int estimatedPomos = 0;
    };
    // The analyser doesn't tie the pointer's test to get(), which it then takes for null.
    // NOLINTNEXTLINE(clang-analyzer-core.NonNullParamChecker)
    template<typename T> [[nodiscard]] T rare(T Rare::*field) const { return m_rare ? m_rare.get()->*field : T(); }
    template<typename T> void assignRare(T Rare::*field, const T &value, const char *property)
    {
        if (!m_rare) {
            if (value == T())
                return;
            m_rare = std::make_unique<Rare>();
        }
        assign(m_rare.get()->*field, value, property);
    }

    // The bool fields, a bit each.
    enum Flag : quint16 {
        Completed = 1 << 0,
        WontDo = 1 << 1,
        HasDueTime = 1 << 2,
        InTrash = 1 << 3,
        Pinned = 1 << 4,
        Shared = 1 << 5,
        SharesAvailability = 1 << 6,
        HadAvailabilityShadow = 1 << 7,
        ReceivedFromPartner = 1 << 8,
    };

    [[nodiscard]] bool flag(Flag bit) const { return (m_flags & bit) != 0; }
    void setFlag(Flag bit, bool value, const char *property) { assignFlag(m_flags, quint16(bit), value, property); }

    // A store holds many tasks, so padding adds up: the small members first, where they fill the
    // last word of the base's members, then the widest.
    quint16 m_flags = 0;
    int m_priority = 0;
    QString m_title;
    QString m_notes;
    std::unique_ptr<Rare> m_rare;
    QDateTime m_createdAt;
    QDateTime m_modifiedAt;
    QDateTime m_completedAt; // invalid when absent
    QDateTime m_dueDate; // invalid when absent
    double m_sortOrder = 0;
};
