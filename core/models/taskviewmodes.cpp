/*
 * Converts the sort, group and layout choices of a task view to fixed lower-case texts and back.
 * Each fromString hands its own namespace's list of values to a shared parser. A new enumerator
 * therefore needs both a case in toString and an entry in that list.
 */
#include "core/models/taskviewmodes.h"

#include "core/models/rawvaluehelper.h"

using namespace Qt::StringLiterals;

QString TaskSortModes::toString(TaskSortMode mode)
{
    switch (mode) {
    case TaskSortMode::Custom:
        return u"custom"_s;
    case TaskSortMode::Date:
        return u"date"_s;
    case TaskSortMode::Title:
        return u"title"_s;
    case TaskSortMode::Priority:
        return u"priority"_s;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the
    // result is then a null string.
    return {};
}

std::optional<TaskSortMode> TaskSortModes::fromString(QStringView text)
{
    return RawValueHelper::parse<TaskSortMode>(all, text);
}

QString TaskGroupModes::toString(TaskGroupMode mode)
{
    switch (mode) {
    case TaskGroupMode::None:
        return u"none"_s;
    case TaskGroupMode::Priority:
        return u"priority"_s;
    case TaskGroupMode::List:
        return u"list"_s;
    case TaskGroupMode::Date:
        // The same text as TaskSortMode::Date, so a text alone doesn't tell which enum it belongs
        // to.
        return u"date"_s;
    case TaskGroupMode::Tag:
        return u"tag"_s;
    }
    return {};
}

std::optional<TaskGroupMode> TaskGroupModes::fromString(QStringView text)
{
    return RawValueHelper::parse<TaskGroupMode>(all, text);
}

QString TaskViewLayouts::toString(TaskViewLayout layout)
{
    switch (layout) {
    case TaskViewLayout::List:
        return u"list"_s;
    case TaskViewLayout::Board:
        return u"board"_s;
    }
    return {};
}

std::optional<TaskViewLayout> TaskViewLayouts::fromString(QStringView text)
{
    return RawValueHelper::parse<TaskViewLayout>(all, text);
}
