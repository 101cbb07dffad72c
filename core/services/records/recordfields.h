#pragma once

#include "core/models/activityevent.h"
#include "core/models/focussession.h"
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/models/useraccount.h"
#include "core/services/records/recorddto.h"

#include <concepts>
#include <optional>
#include <type_traits>

// The one list of each transfer record's members: its key in the sync payload and the backup,
// the member that holds it, and how it reaches the stored record. The payload and backup codecs
// and the copies to and from the store are all generated from it, so a field added here travels
// everywhere and a field left out travels nowhere.
//
// A visitor is called as visit(key, member, field) for each member in key order of the record,
// where field is one of the descriptions below.
namespace RecordFields {
// What a value from outside is brought into before it is stored.
struct Bound {
    enum class Kind { None, Name, Note, Range, DistinctInRange };
    Kind kind = Kind::None;
    qint64 low = 0;
    qint64 high = 0;
};
inline constexpr Bound unbounded {};
inline constexpr Bound name { Bound::Kind::Name };
inline constexpr Bound note { Bound::Kind::Note };
inline constexpr Bound range(qint64 low, qint64 high)
{
    return { Bound::Kind::Range, low, high };
}
inline constexpr Bound distinctInRange(qint64 low, qint64 high)
{
    return { Bound::Kind::DistinctInRange, low, high };
}

// The record's id.
struct Identity { };
// A stored field the copies read with Get and write with Set.
template<typename Get, typename Set> struct Stored {
    Get get;
    Set set;
    Bound bound;
};
template<typename Get, typename Set> constexpr Stored<Get, Set> stored(Get get, Set set, Bound bound = unbounded)
{
    return { get, set, bound };
}
// A member the callers fill and read themselves: a relation, or a value derived from related
// records. Sync-only members are not part of the backup.
struct ByHand {
    bool syncOnly = false;
};
inline constexpr ByHand relation {};
inline constexpr ByHand syncOnly { true };

// Whether a member reaches the stored record: all but those only sync reads.
template<typename Field> constexpr bool reachesStore(const Field &field)
{
    if constexpr (std::is_same_v<Field, ByHand>)
        return !field.syncOnly;
    else
        return true;
}

// Whether a member of the list is written to and read from the backup.
template<typename Field> constexpr bool inBackup(const Field &field)
{
    return reachesStore(field);
}

// Whether a record can be read without the member: only its id can't. Every other member that a
// file or a peer's payload leaves out keeps the transfer record's default, and the stored record
// its value, so what was written before a member existed still reads.
template<typename Field> constexpr bool isRequired(const Field &)
{
    return std::is_same_v<Field, Identity>;
}

// Whether a member is optional: one without a value is written as null, which clears it where it
// is read, if it reaches the stored record; one that only sync reads is left out.
template<typename T> inline constexpr bool isOptional = false;
template<typename T> inline constexpr bool isOptional<std::optional<T>> = true;

template<typename> struct ReturnOf;
template<typename R, typename C> struct ReturnOf<R (C::*)() const> {
    using Type = R;
};
template<typename R, typename C> struct ReturnOf<R (C::*)() const noexcept> {
    using Type = R;
};

// Whether every stored record has a value for the member, so that it is always written though
// optional in the transfer record: a record without it comes from a writer that predates it.
template<typename Field> constexpr bool alwaysWritten(const Field &)
{
    if constexpr (requires { typename ReturnOf<decltype(Field::get)>::Type; })
        return !isOptional<std::remove_cvref_t<typename ReturnOf<decltype(Field::get)>::Type>>;
    else
        return false;
}

template<typename Self, typename Record>
concept Is = std::same_as<std::remove_const_t<Self>, Record>;

// Bounds of the numbers that views and figures index or divide by.
inline constexpr qint64 highestPriority = 3;
inline constexpr qint64 longestDurationMinutes = 7 * 24 * 60;
inline constexpr qint64 mostEstimatedPomos = 100;
inline constexpr qint64 highestDailyTarget = 100;
inline constexpr qint64 lastMinuteOfDay = 24 * 60 - 1;

template<Is<RecordDTO::Task> Self, typename Visit> void members(Self &t, Visit &&m)
{
    m(u"id", t.id, Identity {});
    m(u"title", t.title, stored(&TaskItem::title, &TaskItem::setTitle, name));
    m(u"notes", t.notes, stored(&TaskItem::notes, &TaskItem::setNotes, note));
    m(u"isCompleted", t.isCompleted, stored(&TaskItem::isCompleted, &TaskItem::setIsCompleted));
    m(u"completedAt", t.completedAt, stored(&TaskItem::completedAt, &TaskItem::setCompletedAt));
    m(u"wontDo", t.wontDo, stored(&TaskItem::wontDo, &TaskItem::setWontDo));
    m(u"createdAt", t.createdAt, stored(&TaskItem::createdAt, &TaskItem::setCreatedAt));
    m(u"modifiedAt", t.modifiedAt, stored(&TaskItem::modifiedAt, &TaskItem::setModifiedAt));
    m(u"dueDate", t.dueDate, stored(&TaskItem::dueDate, &TaskItem::setDueDate));
    m(u"hasDueTime", t.hasDueTime, stored(&TaskItem::hasDueTime, &TaskItem::setHasDueTime));
    m(u"durationMinutes", t.durationMinutes,
      stored(&TaskItem::durationMinutes, &TaskItem::setDurationMinutes, range(0, longestDurationMinutes)));
    m(u"estimatedPomos", t.estimatedPomos,
      stored(&TaskItem::estimatedPomos, &TaskItem::setEstimatedPomos, range(0, mostEstimatedPomos)));
    m(u"startDate", t.startDate, stored(&TaskItem::startDate, &TaskItem::setStartDate));
    m(u"priority", t.priority, stored(&TaskItem::priority, &TaskItem::setPriority, range(0, highestPriority)));
    m(u"isInTrash", t.isInTrash, stored(&TaskItem::isInTrash, &TaskItem::setIsInTrash));
    m(u"deletedAt", t.deletedAt, stored(&TaskItem::deletedAt, &TaskItem::setDeletedAt));
    m(u"isPinned", t.isPinned, stored(&TaskItem::isPinned, &TaskItem::setIsPinned));
    m(u"sortOrder", t.sortOrder, stored(&TaskItem::sortOrder, &TaskItem::setSortOrder));
    m(u"recurrenceData", t.recurrenceData, stored(&TaskItem::recurrenceData, &TaskItem::setRecurrenceData));
    m(u"reminderOffsets", t.reminderOffsets, stored(&TaskItem::reminderOffsets, &TaskItem::setReminderOffsets));
    m(u"isShared", t.isShared, stored(&TaskItem::isShared, &TaskItem::setIsShared));
    m(u"assigneeID", t.assigneeID, stored(&TaskItem::assigneeID, &TaskItem::setAssigneeID));
    m(u"creatorID", t.creatorID, stored(&TaskItem::creatorID, &TaskItem::setCreatorID));
    m(u"sharesAvailability", t.sharesAvailability,
      stored(&TaskItem::sharesAvailability, &TaskItem::setSharesAvailability));
    m(u"hadAvailabilityShadow", t.hadAvailabilityShadow,
      stored(&TaskItem::hadAvailabilityShadow, &TaskItem::setHadAvailabilityShadow));
    m(u"availabilityOnly", t.availabilityOnly, syncOnly);
    m(u"availabilitySourceID", t.availabilitySourceID, syncOnly);
    // Kept as they stand: a token made on another computer, or changed by hand, fails its check
    // where attachments are shown and stays a missing file that is never opened.
    m(u"attachmentPaths", t.attachmentPaths, stored(&TaskItem::attachmentPaths, &TaskItem::setAttachmentPaths));
    m(u"dependencyIDs", t.dependencyIDs, stored(&TaskItem::dependencyIDs, &TaskItem::setDependencyIDs));
    m(u"listID", t.listID, relation);
    m(u"listName", t.listName, syncOnly);
    m(u"tagIDs", t.tagIDs, relation);
    m(u"tagNames", t.tagNames, syncOnly);
    m(u"parentID", t.parentID, relation);
}

template<Is<RecordDTO::List> Self, typename Visit> void members(Self &l, Visit &&m)
{
    m(u"id", l.id, Identity {});
    m(u"name", l.name, stored(&TaskList::name, &TaskList::setName, name));
    m(u"colorHex", l.colorHex, stored(&TaskList::colorHex, &TaskList::setColorHex, name));
    m(u"icon", l.icon, stored(&TaskList::icon, &TaskList::setIcon, name));
    m(u"sortOrder", l.sortOrder, stored(&TaskList::sortOrder, &TaskList::setSortOrder));
    m(u"isInbox", l.isInbox, stored(&TaskList::isInbox, &TaskList::setIsInbox));
    m(u"isShared", l.isShared, stored(&TaskList::isShared, &TaskList::setIsShared));
    m(u"groupID", l.groupID, relation);
    m(u"groupName", l.groupName, syncOnly);
}

template<Is<RecordDTO::Group> Self, typename Visit> void members(Self &g, Visit &&m)
{
    m(u"id", g.id, Identity {});
    m(u"name", g.name, stored(&ListGroup::name, &ListGroup::setName, name));
    m(u"sortOrder", g.sortOrder, stored(&ListGroup::sortOrder, &ListGroup::setSortOrder));
    m(u"isExpanded", g.isExpanded, stored(&ListGroup::isExpanded, &ListGroup::setIsExpanded));
}

template<Is<RecordDTO::Tag> Self, typename Visit> void members(Self &t, Visit &&m)
{
    m(u"id", t.id, Identity {});
    m(u"name", t.name, stored(&Tag::name, &Tag::setName, name));
    m(u"colorHex", t.colorHex, stored(&Tag::colorHex, &Tag::setColorHex, name));
}

template<Is<RecordDTO::Habit> Self, typename Visit> void members(Self &h, Visit &&m)
{
    m(u"id", h.id, Identity {});
    m(u"name", h.name, stored(&Habit::name, &Habit::setName, name));
    m(u"icon", h.icon, stored(&Habit::icon, &Habit::setIcon, name));
    m(u"colorHex", h.colorHex, stored(&Habit::colorHex, &Habit::setColorHex, name));
    m(u"createdAt", h.createdAt, stored(&Habit::createdAt, &Habit::setCreatedAt));
    m(u"sortOrder", h.sortOrder, stored(&Habit::sortOrder, &Habit::setSortOrder));
    m(u"scheduledWeekdays", h.scheduledWeekdays,
      stored(&Habit::scheduledWeekdays, &Habit::setScheduledWeekdays, distinctInRange(1, 7)));
    m(u"checkInDays", h.checkInDays, stored(&Habit::checkInDays, &Habit::setCheckInDays));
    m(u"isArchived", h.isArchived, stored(&Habit::isArchived, &Habit::setIsArchived));
    m(u"dailyTarget", h.dailyTarget, stored(&Habit::dailyTarget, &Habit::setDailyTarget, range(1, highestDailyTarget)));
    m(u"weeklyGoalDays", h.weeklyGoalDays, stored(&Habit::weeklyGoalDays, &Habit::setWeeklyGoalDays, range(1, 7)));
    m(u"reminderMinutes", h.reminderMinutes,
      stored(&Habit::reminderMinutes, &Habit::setReminderMinutes, distinctInRange(0, lastMinuteOfDay)));
    m(u"isShared", h.isShared, stored(&Habit::isShared, &Habit::setIsShared));
}

template<Is<RecordDTO::Comment> Self, typename Visit> void members(Self &c, Visit &&m)
{
    m(u"id", c.id, Identity {});
    m(u"text", c.text, stored(&TaskComment::text, &TaskComment::setText, note));
    m(u"authorID", c.authorID, stored(&TaskComment::authorID, &TaskComment::setAuthorID));
    m(u"createdAt", c.createdAt, stored(&TaskComment::createdAt, &TaskComment::setCreatedAt));
    m(u"taskID", c.taskID, relation);
    m(u"isShared", c.isShared, syncOnly);
}

template<Is<RecordDTO::Filter> Self, typename Visit> void members(Self &f, Visit &&m)
{
    m(u"id", f.id, Identity {});
    m(u"name", f.name, stored(&SavedFilter::name, &SavedFilter::setName, name));
    m(u"icon", f.icon, stored(&SavedFilter::icon, &SavedFilter::setIcon, name));
    m(u"colorHex", f.colorHex, stored(&SavedFilter::colorHex, &SavedFilter::setColorHex, name));
    m(u"sortOrder", f.sortOrder, stored(&SavedFilter::sortOrder, &SavedFilter::setSortOrder));
    m(u"criteriaData", f.criteriaData, stored(&SavedFilter::criteriaData, &SavedFilter::setCriteriaData));
}

template<Is<RecordDTO::Template> Self, typename Visit> void members(Self &t, Visit &&m)
{
    m(u"id", t.id, Identity {});
    m(u"name", t.name, stored(&TaskTemplate::name, &TaskTemplate::setName, name));
    m(u"icon", t.icon, stored(&TaskTemplate::icon, &TaskTemplate::setIcon, name));
    m(u"sortOrder", t.sortOrder, stored(&TaskTemplate::sortOrder, &TaskTemplate::setSortOrder));
    m(u"payloadData", t.payloadData, stored(&TaskTemplate::payloadData, &TaskTemplate::setPayloadData));
}

template<Is<RecordDTO::Activity> Self, typename Visit> void members(Self &a, Visit &&m)
{
    m(u"id", a.id, Identity {});
    m(u"entityKind", a.entityKind, stored(&ActivityEvent::entityKind, &ActivityEvent::setEntityKind, name));
    m(u"entityID", a.entityID, stored(&ActivityEvent::entityID, &ActivityEvent::setEntityID));
    m(u"entityTitle", a.entityTitle, stored(&ActivityEvent::entityTitle, &ActivityEvent::setEntityTitle, name));
    m(u"action", a.action, stored(&ActivityEvent::action, &ActivityEvent::setAction, name));
    m(u"detail", a.detail, stored(&ActivityEvent::detail, &ActivityEvent::setDetail, note));
    m(u"authorID", a.authorID, stored(&ActivityEvent::authorID, &ActivityEvent::setAuthorID));
    m(u"createdAt", a.createdAt, stored(&ActivityEvent::createdAt, &ActivityEvent::setCreatedAt));
    m(u"isShared", a.isShared, stored(&ActivityEvent::isShared, &ActivityEvent::setIsShared));
}

template<Is<RecordDTO::FocusSession> Self, typename Visit> void members(Self &f, Visit &&m)
{
    m(u"id", f.id, Identity {});
    m(u"startedAt", f.startedAt, stored(&FocusSession::startedAt, &FocusSession::setStartedAt));
    m(u"endedAt", f.endedAt, stored(&FocusSession::endedAt, &FocusSession::setEndedAt));
    m(u"durationSeconds", f.durationSeconds, stored(&FocusSession::durationSeconds, &FocusSession::setDurationSeconds));
    m(u"kind", f.kind, stored(&FocusSession::kind, &FocusSession::setKind, name));
    m(u"taskID", f.taskID, stored(&FocusSession::taskID, &FocusSession::setTaskID));
    m(u"taskTitle", f.taskTitle, stored(&FocusSession::taskTitle, &FocusSession::setTaskTitle, name));
    m(u"subjectName", f.subjectName, stored(&FocusSession::subjectName, &FocusSession::setSubjectName, name));
    m(u"listID", f.listID, stored(&FocusSession::listID, &FocusSession::setListID));
    m(u"listName", f.listName, stored(&FocusSession::listName, &FocusSession::setListName, name));
    m(u"plantID", f.plantID, stored(&FocusSession::plantID, &FocusSession::setPlantID, name));
    m(u"completed", f.completed, stored(&FocusSession::completed, &FocusSession::setCompleted));
    m(u"withered", f.withered, stored(&FocusSession::withered, &FocusSession::setWithered));
    m(u"pointsEarned", f.pointsEarned, stored(&FocusSession::pointsEarned, &FocusSession::setPointsEarned));
}

template<Is<RecordDTO::Account> Self, typename Visit> void members(Self &a, Visit &&m)
{
    m(u"id", a.id, Identity {});
    m(u"email", a.email, stored(&UserAccount::email, &UserAccount::setEmail, name));
    m(u"displayName", a.displayName, stored(&UserAccount::displayName, &UserAccount::setDisplayName, name));
    m(u"colorHex", a.colorHex, stored(&UserAccount::colorHex, &UserAccount::setColorHex, name));
    // Only the local account's own devices may say which row is the user.
    m(u"isMe", a.isMe, relation);
}

// Whether the record was read with the member: one it lacks keeps the stored value.
template<typename Record> [[nodiscard]] bool carries(const Record &record, QStringView key)
{
    return !record.missingKeys.contains(key);
}

// Whether the record was read with every member its kind needs to exist. One read without such a
// member may update the fields it has of a stored record, but never makes one: a payload that
// only names an id would otherwise make a blank record.
template<typename Record> [[nodiscard]] bool isComplete(const Record &record)
{
    bool complete = true;
    members(record, [&](QStringView key, const auto &value, const auto &) {
        if constexpr (!isOptional<std::remove_cvref_t<decltype(value)>>)
            complete = complete && !record.missingKeys.contains(key);
    });
    return complete;
}
} // namespace RecordFields
