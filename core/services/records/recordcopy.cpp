/*
 * Turns stored records into transfer records and writes transfer records back into stored ones,
 * both by walking the member lists in recordfields.h. Outward, copied() calls the getters and
 * converts each value, then the from() overloads add what comes from related records. Inward,
 * apply() takes each carried member through bounded(), converted() and holdsFinerForm(), in that
 * order, before its setter. Nothing is kept between calls except in the caller's cutter.
 */
#include "core/services/records/recordcopy.h"

#include "core/services/records/recordfields.h"
#include "platform/textbounds.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace {
using RecordFields::isOptional;
template<typename T> inline constexpr bool isList = false;
template<typename T> inline constexpr bool isList<QList<T>> = true;

// The value in the other form of the same field: numbers widened or narrowed (into the narrower
// type's range), a plain value as a present optional, an absent optional as the default.
template<typename To, typename From> To converted(const From &value)
{
    if constexpr (std::is_same_v<To, From>) {
        return value;
    } else if constexpr (isOptional<To> && isOptional<From>) {
        // This case has to come before the single-optional ones: through the next branch an absent
        // optional would become a present default, so no duration would turn into a duration of 0.
        return value ? To(converted<typename To::value_type>(*value)) : std::nullopt;
    } else if constexpr (isOptional<To>) {
        return To(converted<typename To::value_type>(value));
    } else if constexpr (isOptional<From>) {
        return value ? converted<To>(*value) : To {};
    } else if constexpr (isList<To>) {
        To result;
        result.reserve(value.size());
        for (const auto &element : value)
            result.append(converted<typename To::value_type>(element));
        return result;
    } else if constexpr (sizeof(To) >= sizeof(From)) {
        static_assert(std::is_arithmetic_v<To> && std::is_arithmetic_v<From>);
        return To(value);
    } else {
        using Limits = std::numeric_limits<To>;
        // Clamped while still in the wide type, since casting first could wrap: 5000000000 going
        // into a 32-bit int becomes 2147483647.
        return To(std::clamp<From>(value, From(Limits::lowest()), From(Limits::max())));
    }
}

using RecordFields::Bound;

QString bounded(const QString &text, const Bound &bound, TextBounds::Cutter &cut)
{
    switch (bound.kind) {
    case Bound::Kind::Name:
        return cut.name(text);
    case Bound::Kind::Note:
        return cut.note(text);
    default:
        return text;
    }
}

qint64 bounded(qint64 value, const Bound &bound, TextBounds::Cutter &)
{
    return bound.kind == Bound::Kind::Range ? std::clamp(value, bound.low, bound.high) : value;
}

std::optional<qint64> bounded(const std::optional<qint64> &value, const Bound &bound, TextBounds::Cutter &cut)
{
    // None stays none and is not clamped to the low end, so an absent weekly goal does not turn
    // into 1.
    return value ? std::optional(bounded(*value, bound, cut)) : std::nullopt;
}

// The values in range, each once, in their first order.
QList<qint64> bounded(const QList<qint64> &values, const Bound &bound, TextBounds::Cutter &)
{
    if (bound.kind != Bound::Kind::DistinctInRange)
        return values;
    QList<qint64> result;
    // Values are dropped, not clamped, since clamping would invent a choice: weekdays 3, 9, 3, 1
    // within 1 to 7 give 3, 1 and no 7.
    for (qint64 value : values) {
        if (value >= bound.low && value <= bound.high && !result.contains(value))
            result.append(value);
    }
    return result;
}

// Takes the types without an overload above, as an exact match. Without it a double would convert
// to qint64, and a sortOrder of 1.5 would become 1.
template<typename T> const T &bounded(const T &value, const Bound &, TextBounds::Cutter &)
{
    return value;
}

// A date travels in whole seconds: the stored date it stands for keeps its fraction, so a record
// read back unchanged is not changed.
bool holdsFinerForm(const QDateTime &held, const QDateTime &incoming)
{
    // Held 10:00:00.250 matches incoming 10:00:00.000 and is kept; an incoming date with
    // milliseconds of its own never matches and is written.
    return held.isValid() && incoming.isValid() && incoming.time().msec() == 0
        && held.toMSecsSinceEpoch() / 1000 == incoming.toMSecsSinceEpoch() / 1000;
}

bool holdsFinerForm(const std::optional<QDateTime> &held, const std::optional<QDateTime> &incoming)
{
    return held && incoming && holdsFinerForm(*held, *incoming);
}

template<typename Held, typename Incoming> bool holdsFinerForm(const Held &, const Incoming &)
{
    return false;
}

// Gives the type a setter takes, without const or reference, so that apply() can build a value and
// move it in. Only a void member function with one argument fits; another shape does not compile.
template<typename> struct SetterOf;
template<typename Record, typename Argument> struct SetterOf<void (Record::*)(Argument)> {
    using Value = std::remove_cvref_t<Argument>;
};

template<typename DTO, typename Record> DTO copied(const Record &record)
{
    DTO dto;
    RecordFields::members(dto,
                          [&record]<typename Member, typename Field>(QStringView, Member &member, const Field &field) {
                              // Decided at compile time because Identity and ByHand have no getter
                              // to call. ByHand members keep their defaults here, for the from()
                              // overloads to fill where they can.
                              if constexpr (std::is_same_v<Field, RecordFields::Identity>)
                                  member = record.id();
                              else if constexpr (!std::is_same_v<Field, RecordFields::ByHand>)
                                  member = converted<Member>((record.*field.get)());
                          });
    return dto;
}

} // namespace

namespace RecordCopy {
RecordDTO::Task from(const TaskItem &task)
{
    auto t = copied<RecordDTO::Task>(task);
    if (const TaskList *list = task.list()) {
        t.listID = list->id();
        t.listName = list->name();
    }
    QStringList tagNames;
    for (const Tag *tag : task.tags()) {
        t.tagIDs.append(tag->id());
        tagNames.append(tag->name());
    }
    // Assigned even with no tags, so an untagged task sends an empty list instead of leaving the
    // key out. Ids and names are appended in step, so equal positions belong to one tag.
    t.tagNames = tagNames;
    if (const TaskItem *parent = task.parentTask())
        t.parentID = parent->id();
    return t;
}

RecordDTO::List from(const TaskList &list)
{
    auto l = copied<RecordDTO::List>(list);
    if (const ListGroup *group = list.group()) {
        l.groupID = group->id();
        l.groupName = group->name();
    }
    return l;
}

RecordDTO::Group from(const ListGroup &group)
{
    return copied<RecordDTO::Group>(group);
}

RecordDTO::Tag from(const Tag &tag)
{
    return copied<RecordDTO::Tag>(tag);
}

RecordDTO::Habit from(const Habit &habit)
{
    return copied<RecordDTO::Habit>(habit);
}

RecordDTO::Comment from(const TaskComment &comment)
{
    auto c = copied<RecordDTO::Comment>(comment);
    // Set before the task is looked at, so a comment without one says outright that it is not
    // shared; left absent, the member would not be written.
    c.isShared = false;
    if (const TaskItem *task = comment.task()) {
        c.taskID = task->id();
        c.isShared = task->isSharedWithPartner();
    }
    return c;
}

RecordDTO::Filter from(const SavedFilter &filter)
{
    return copied<RecordDTO::Filter>(filter);
}

RecordDTO::Template from(const TaskTemplate &taskTemplate)
{
    return copied<RecordDTO::Template>(taskTemplate);
}

RecordDTO::Activity from(const ActivityEvent &event)
{
    return copied<RecordDTO::Activity>(event);
}

RecordDTO::FocusSession from(const FocusSession &session)
{
    return copied<RecordDTO::FocusSession>(session);
}

RecordDTO::Account from(const UserAccount &account)
{
    auto a = copied<RecordDTO::Account>(account);
    // Filled by hand since the member list marks it as a relation, which also keeps apply() from
    // ever writing it.
    a.isMe = account.isMe();
    return a;
}

template<typename DTO, typename Record>
void apply(const DTO &from, Record &to, TextBounds::Cutter &cut, const Fields &fields)
{
    RecordFields::members(
        from, [&]<typename Member, typename Field>(QStringView key, const Member &member, const Field &field) {
            if constexpr (!std::is_same_v<Field,
                                          RecordFields::Identity> && !std::is_same_v<Field, RecordFields::ByHand>) {
                if (from.missingKeys.contains(key) || !fields.has(key.toString()))
                    return;
                using Value = typename SetterOf<decltype(field.set)>::Value;
                // Bounded first, in the transfer record's wide types: an already narrowed int
                // would take the catch-all overload and miss its range.
                Value value = converted<Value>(bounded(member, field.bound, cut));
                if (!holdsFinerForm((to.*field.get)(), value))
                    (to.*field.set)(std::move(value));
            }
        });
}

// The template's body is visible only here, so each pair used from other files has to be
// instantiated below; a new kind without its line fails to link.
template void apply(const RecordDTO::Task &, TaskItem &, TextBounds::Cutter &, const Fields &);
template void apply(const RecordDTO::List &, TaskList &, TextBounds::Cutter &, const Fields &);
template void apply(const RecordDTO::Group &, ListGroup &, TextBounds::Cutter &, const Fields &);
template void apply(const RecordDTO::Tag &, Tag &, TextBounds::Cutter &, const Fields &);
template void apply(const RecordDTO::Habit &, Habit &, TextBounds::Cutter &, const Fields &);
template void apply(const RecordDTO::Comment &, TaskComment &, TextBounds::Cutter &, const Fields &);
template void apply(const RecordDTO::Filter &, SavedFilter &, TextBounds::Cutter &, const Fields &);
template void apply(const RecordDTO::Template &, TaskTemplate &, TextBounds::Cutter &, const Fields &);
template void apply(const RecordDTO::Activity &, ActivityEvent &, TextBounds::Cutter &, const Fields &);
template void apply(const RecordDTO::FocusSession &, FocusSession &, TextBounds::Cutter &, const Fields &);
template void apply(const RecordDTO::Account &, UserAccount &, TextBounds::Cutter &, const Fields &);
} // namespace RecordCopy
