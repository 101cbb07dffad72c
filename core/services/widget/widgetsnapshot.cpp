/*
 * Turns a snapshot into compact JSON and back. Writing works from the top down through the
 * toObject() overloads. Reading parses the text to an object and hands it to a SnapshotReader,
 * whose methods follow the same nesting. A failure there clears one shared flag and puts an empty
 * value in place, so the walk goes on and the flag decides at the end whether a snapshot is
 * returned. The keys are spelled out in both halves and must stay the same in both.
 */
#include "core/services/widget/widgetsnapshot.h"

#include "platform/jsoncoding.h"
#include "platform/uuidtext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {
// An absent value leaves no key at all instead of a null; optionalString() reads either form as
// absent.
void insertOptional(QJsonObject &object, const QString &key, const std::optional<QString> &value)
{
    if (value)
        object.insert(key, *value);
}

QJsonObject toObject(const WidgetSnapshot::Task &task)
{
    QJsonObject object { { u"id"_s, UuidText::format(task.id) },
                         { u"title"_s, task.title },
                         { u"isOverdue"_s, task.isOverdue },
                         { u"priority"_s, task.priority } };
    // These go in only when set, so a task with no time and no list is written with just the four
    // keys above.
    insertOptional(object, u"timeLabel"_s, task.timeLabel);
    insertOptional(object, u"listName"_s, task.listName);
    insertOptional(object, u"listColorHex"_s, task.listColorHex);
    return object;
}

QJsonArray toArray(const QList<WidgetSnapshot::Task> &tasks)
{
    QJsonArray array;
    for (const WidgetSnapshot::Task &task : tasks)
        array.append(toObject(task));
    return array;
}

QJsonObject toObject(const WidgetSnapshot::Day &day)
{
    return { { u"id"_s, day.id }, { u"label"_s, day.label }, { u"items"_s, toArray(day.items) } };
}

QJsonObject toObject(const WidgetSnapshot::Habit &habit)
{
    return { { u"id"_s, UuidText::format(habit.id) },
             { u"name"_s, habit.name },
             { u"icon"_s, habit.icon },
             { u"colorHex"_s, habit.colorHex },
             { u"doneToday"_s, habit.doneToday },
             { u"targetToday"_s, habit.targetToday },
             { u"streakDays"_s, habit.streakDays } };
}

QJsonObject toObject(const WidgetSnapshot::Focus &focus)
{
    return { { u"minutesToday"_s, focus.minutesToday },
             { u"sessionsToday"_s, focus.sessionsToday },
             { u"grovePoints"_s, focus.grovePoints },
             { u"streakDays"_s, focus.streakDays },
             { u"dailyGoalMinutes"_s, focus.dailyGoalMinutes } };
}

// Reads the document strictly; the first broken rule makes the whole reading fail.
class SnapshotReader {
public:
    [[nodiscard]] bool isOk() const { return m_ok; }

    // Plain values go through a StrictJsonReader with its own verdict, lists and nested objects
    // through this class and m_ok; both must be good for a snapshot to come back.
    std::optional<WidgetSnapshot> snapshot(const QJsonObject &object)
    {
        StrictJsonReader fields(object);
        WidgetSnapshot snapshot;
        snapshot.generatedAt = date(fields.string(u"generatedAt"_s));
        snapshot.accentHex = fields.string(u"accentHex"_s);
        // The member function passed along reads one element, so list() can serve tasks, days and
        // habits alike.
        snapshot.todayTasks = list<WidgetSnapshot::Task>(object, u"todayTasks"_s, &SnapshotReader::task);
        snapshot.overdueCount = fields.integer(u"overdueCount"_s);
        snapshot.todayCount = fields.integer(u"todayCount"_s);
        snapshot.completedTodayCount = fields.integer(u"completedTodayCount"_s);
        snapshot.upcomingDays = list<WidgetSnapshot::Day>(object, u"upcomingDays"_s, &SnapshotReader::day);
        snapshot.habits = list<WidgetSnapshot::Habit>(object, u"habits"_s, &SnapshotReader::habit);
        snapshot.focus = focus(objectAt(object, u"focus"_s));
        // Has to follow the last read from fields, or an error in a later field would go
        // unnoticed.
        m_ok = m_ok && fields.isOk();
        return m_ok ? std::optional(snapshot) : std::nullopt;
    }

private:
    // A missing key gives an undefined value, which is no array, so an empty list must still be
    // written as []. A bad field inside an element doesn't stop the loop: the half-filled element
    // is appended, and m_ok, by then false, discards it with the whole snapshot.
    template<typename T>
    QList<T> list(const QJsonObject &object, const QString &key, T (SnapshotReader::*read)(const QJsonObject &))
    {
        const QJsonValue value = object.value(key);
        if (!value.isArray())
            return fail<QList<T>>();
        QList<T> result;
        const QJsonArray elements = value.toArray();
        for (const auto &element : elements) {
            // One element of another type, such as the 3 in [{...}, 3], drops the elements already
            // read as well.
            if (!element.isObject())
                return fail<QList<T>>();
            result.append((this->*read)(element.toObject()));
        }
        return result;
    }

    // After a failure the caller goes on with an empty object; m_ok is already false, so whatever
    // is read from it is never returned.
    QJsonObject objectAt(const QJsonObject &object, const QString &key)
    {
        const QJsonValue value = object.value(key);
        return value.isObject() ? value.toObject() : fail<QJsonObject>();
    }

    // Internet date-time with whole seconds and a zone, the form toJson() writes; fractions of a
    // second or a missing zone make the document unreadable, as they do for the widget program.
    QDateTime date(const QString &text)
    {
        // The pattern settles the shape and fromString() the values: 30 February at 25:00:00Z has
        // the right shape but is no valid date. Being static, the expression is built only once.
        static const QRegularExpression form(u"^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"_s);
        const QDateTime date = form.match(text).hasMatch() ? QDateTime::fromString(text, Qt::ISODate) : QDateTime();
        // Offsets are converted, so 09:30:00+02:00 is kept as 07:30:00 in UTC.
        return date.isValid() ? date.toUTC() : fail<QDateTime>();
    }

    QUuid uuid(const QString &text)
    {
        const auto id = UuidText::parse(text);
        return id ? *id : fail<QUuid>();
    }

    // Tells absent from wrong: a missing key or null leaves m_ok alone, while a number or any
    // other type fails the document. An empty string counts as a present value.
    std::optional<QString> optionalString(const QJsonObject &object, const QString &key)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        return value.isString() ? std::optional(value.toString()) : fail<std::optional<QString>>();
    }

    WidgetSnapshot::Task task(const QJsonObject &object)
    {
        StrictJsonReader fields(object);
        WidgetSnapshot::Task task;
        task.id = uuid(fields.string(u"id"_s));
        task.title = fields.string(u"title"_s);
        // Read from the object itself, not through fields, so that a missing optional has no part
        // in the verdict of fields.
        task.timeLabel = optionalString(object, u"timeLabel"_s);
        task.isOverdue = fields.boolean(u"isOverdue"_s);
        task.priority = fields.integer(u"priority"_s);
        task.listName = optionalString(object, u"listName"_s);
        task.listColorHex = optionalString(object, u"listColorHex"_s);
        // The verdict of fields would be lost when this method returns, so it is folded into m_ok.
        // Testing m_ok first keeps an earlier failure from being undone by a later good record.
        m_ok = m_ok && fields.isOk();
        return task;
    }

    // The id stays plain text; unlike generatedAt it isn't checked to be a date.
    WidgetSnapshot::Day day(const QJsonObject &object)
    {
        StrictJsonReader fields(object);
        WidgetSnapshot::Day day;
        day.id = fields.string(u"id"_s);
        day.label = fields.string(u"label"_s);
        day.items = list<WidgetSnapshot::Task>(object, u"items"_s, &SnapshotReader::task);
        m_ok = m_ok && fields.isOk();
        return day;
    }

    WidgetSnapshot::Habit habit(const QJsonObject &object)
    {
        StrictJsonReader fields(object);
        WidgetSnapshot::Habit habit;
        habit.id = uuid(fields.string(u"id"_s));
        habit.name = fields.string(u"name"_s);
        habit.icon = fields.string(u"icon"_s);
        habit.colorHex = fields.string(u"colorHex"_s);
        habit.doneToday = fields.integer(u"doneToday"_s);
        habit.targetToday = fields.integer(u"targetToday"_s);
        habit.streakDays = fields.integer(u"streakDays"_s);
        m_ok = m_ok && fields.isOk();
        return habit;
    }

    WidgetSnapshot::Focus focus(const QJsonObject &object)
    {
        StrictJsonReader fields(object);
        WidgetSnapshot::Focus focus;
        focus.minutesToday = fields.integer(u"minutesToday"_s);
        focus.sessionsToday = fields.integer(u"sessionsToday"_s);
        focus.grovePoints = fields.integer(u"grovePoints"_s);
        focus.streakDays = fields.integer(u"streakDays"_s);
        focus.dailyGoalMinutes = fields.integer(u"dailyGoalMinutes"_s);
        m_ok = m_ok && fields.isOk();
        return focus;
    }

    // Callers name T because nothing in the arguments lets it be deduced. The value returned is
    // only a filler that lets reading continue.
    template<typename T> T fail()
    {
        m_ok = false;
        return T {};
    }

    // Goes from true to false and never back, so each document needs a reader of its own, as
    // fromJson() gives it.
    bool m_ok = true;
};
} // namespace

QByteArray WidgetSnapshot::toJson() const
{
    QJsonArray days;
    for (const Day &day : upcomingDays)
        days.append(toObject(day));
    QJsonArray habitObjects;
    for (const Habit &habit : habits)
        habitObjects.append(toObject(habit));
    // Converting to UTC first makes Qt::ISODate end the text with Z, and that format drops
    // milliseconds; date() accepts nothing else. A time of 10:15:30.250 therefore reads back as
    // 10:15:30, and such a snapshot doesn't compare equal to its copy.
    const QJsonObject object { { u"generatedAt"_s, generatedAt.toUTC().toString(Qt::ISODate) },
                               { u"accentHex"_s, accentHex },
                               { u"todayTasks"_s, toArray(todayTasks) },
                               { u"overdueCount"_s, overdueCount },
                               { u"todayCount"_s, todayCount },
                               { u"completedTodayCount"_s, completedTodayCount },
                               { u"upcomingDays"_s, days },
                               { u"habits"_s, habitObjects },
                               { u"focus"_s, toObject(focus) } };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<WidgetSnapshot> WidgetSnapshot::fromJson(const QByteArray &json)
{
    const auto object = JsonCoding::parseObject(json);
    if (!object)
        return std::nullopt;
    SnapshotReader reader;
    return reader.snapshot(*object);
}
