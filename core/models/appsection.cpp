#include "appsection.h"

#include "rawvaluehelper.h"

using namespace Qt::StringLiterals;

namespace {
struct SectionText {
    QStringView raw;
    QStringView title;
    QStringView symbol;
};

SectionText textOf(AppSection section)
{
    switch (section) {
    case AppSection::Tasks:
        return { u"tasks", u"Tasks", u"checkmark.circle" };
    case AppSection::Calendar:
        return { u"calendar", u"Calendar", u"calendar" };
    case AppSection::Matrix:
        return { u"matrix", u"Eisenhower Matrix", u"square.grid.2x2" };
    case AppSection::Pomodoro:
        return { u"pomodoro", u"Focus", u"timer" };
    case AppSection::Habits:
        return { u"habits", u"Habits", u"leaf" };
    }
    return {};
}
} // namespace

QString AppSections::toString(AppSection section)
{
    return textOf(section).raw.toString();
}

std::optional<AppSection> AppSections::fromString(QStringView text)
{
    return RawValueHelper::parse<AppSection>(all, text);
}

QString AppSections::title(AppSection section)
{
    return textOf(section).title.toString();
}

QString AppSections::symbol(AppSection section)
{
    return textOf(section).symbol.toString();
}
