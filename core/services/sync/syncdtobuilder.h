#pragma once

#include "core/services/sync/syncdto.h"

class ActivityEvent;
class FocusSession;
class Habit;
class ListGroup;
class SavedFilter;
class Tag;
class TaskComment;
class TaskItem;
class TaskList;
class TaskTemplate;
class UserAccount;

// Builds the payload record of a stored record as it stands now; reads related records where the
// payload names them, changes nothing and cannot fail.
namespace SyncDTOBuilder {
[[nodiscard]] SyncDTO::Task from(const TaskItem &task);
[[nodiscard]] SyncDTO::List from(const TaskList &list);
[[nodiscard]] SyncDTO::Group from(const ListGroup &group);
[[nodiscard]] SyncDTO::Tag from(const Tag &tag);
[[nodiscard]] SyncDTO::Habit from(const Habit &habit);
[[nodiscard]] SyncDTO::Comment from(const TaskComment &comment);
[[nodiscard]] SyncDTO::Filter from(const SavedFilter &filter);
[[nodiscard]] SyncDTO::Template from(const TaskTemplate &taskTemplate);
[[nodiscard]] SyncDTO::Activity from(const ActivityEvent &event);
[[nodiscard]] SyncDTO::FocusSession from(const FocusSession &session);
[[nodiscard]] SyncDTO::Account from(const UserAccount &account);
} // namespace SyncDTOBuilder
