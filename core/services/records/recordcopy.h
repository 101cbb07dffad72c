#pragma once

#include "core/services/records/recorddto.h"

#include <QSet>
#include <QString>
#include <optional>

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

namespace TextBounds {
class Cutter;
}

// Copies between stored records and their transfer records, member by member as recordfields.h
// lists them. Relations and the values derived from related records are the callers' own: they
// resolve them in their own ways.
namespace RecordCopy {
// The transfer record of a stored record as it stands now; reads related records where the record
// names them, changes nothing and cannot fail.
[[nodiscard]] RecordDTO::Task from(const TaskItem &task);
[[nodiscard]] RecordDTO::List from(const TaskList &list);
[[nodiscard]] RecordDTO::Group from(const ListGroup &group);
[[nodiscard]] RecordDTO::Tag from(const Tag &tag);
[[nodiscard]] RecordDTO::Habit from(const Habit &habit);
[[nodiscard]] RecordDTO::Comment from(const TaskComment &comment);
[[nodiscard]] RecordDTO::Filter from(const SavedFilter &filter);
[[nodiscard]] RecordDTO::Template from(const TaskTemplate &taskTemplate);
[[nodiscard]] RecordDTO::Activity from(const ActivityEvent &event);
[[nodiscard]] RecordDTO::FocusSession from(const FocusSession &session);
[[nodiscard]] RecordDTO::Account from(const UserAccount &account);

// Which members a copy into a stored record writes, by key: all of them, or only some.
class Fields {
public:
    [[nodiscard]] static Fields all() { return {}; }
    [[nodiscard]] static Fields only(QSet<QString> keys)
    {
        Fields fields;
        fields.m_keys = std::move(keys);
        return fields;
    }
    [[nodiscard]] bool has(const QString &key) const { return !m_keys || m_keys->contains(key); }

private:
    std::optional<QSet<QString>> m_keys;
};

// Writes every stored field the transfer record carries into the record, of those the fields
// name: texts cut to their bounds (the cutter counts them), numbers brought into the ranges the
// views index by, absent optional values as none. Leaves the id, the relations and the fields of
// its missing keys alone: an older sender's record says nothing about a member it never knew, so
// the stored value stays (and a record made for it keeps its own default).
// DTO is one of the transfer records and Record the stored record of its kind.
template<typename DTO, typename Record>
void apply(const DTO &from, Record &to, TextBounds::Cutter &cut, const Fields &fields = Fields::all());
} // namespace RecordCopy
