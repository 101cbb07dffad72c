/*
 * Converts calendar modes to their raw text through a switch, and back by handing the list of all
 * modes to the shared parser.
 */
#include "core/models/calendarmode.h"

#include "core/models/rawvaluehelper.h"

using namespace Qt::StringLiterals;

QString CalendarModes::toString(CalendarMode mode)
{
    switch (mode) {
    case CalendarMode::Year:
        return u"year"_s;
    case CalendarMode::Month:
        return u"month"_s;
    case CalendarMode::Week:
        return u"week"_s;
    case CalendarMode::Day:
        return u"day"_s;
    case CalendarMode::Agenda:
        return u"agenda"_s;
    }
    // Only a value outside the enum gets here, and it yields a null string.
    return {};
}

std::optional<CalendarMode> CalendarModes::fromString(QStringView text)
{
    return RawValueHelper::parse<CalendarMode>(all, text);
}
