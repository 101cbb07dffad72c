/*
 * Keeps the fixed texts of every section in one switch, from which the id, title and symbol
 * lookups each take their part. Only the title is translated, and at the time of the call, so it
 * follows the translator installed then.
 */
#include "core/models/appsection.h"

#include "core/models/rawvaluehelper.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
// The views and the pointer refer to string literals, which live as long as the program, so this
// can be returned by value without copying text.
struct SectionText {
    QStringView raw;
    const char *title; // translated when shown
    QStringView symbol;
};

SectionText textOf(AppSection section)
{
    // There is no default label, which lets compilers warn when a new section has no case.
    switch (section) {
    case AppSection::Tasks:
        return { u"tasks", QT_TRANSLATE_NOOP("AppSections", "Tasks"), u"checkmark.circle" };
    case AppSection::Calendar:
        return { u"calendar", QT_TRANSLATE_NOOP("AppSections", "Calendar"), u"calendar" };
    case AppSection::Matrix:
        // Raw value and title may differ: Matrix is "matrix" but reads "Eisenhower Matrix", and
        // Pomodoro is "pomodoro" but reads "Focus".
        return { u"matrix", QT_TRANSLATE_NOOP("AppSections", "Eisenhower Matrix"), u"square.grid.2x2" };
    case AppSection::Pomodoro:
        return { u"pomodoro", QT_TRANSLATE_NOOP("AppSections", "Focus"), u"timer" };
    case AppSection::Habits:
        return { u"habits", QT_TRANSLATE_NOOP("AppSections", "Habits"), u"leaf" };
    }
    // Reached only by a value outside the enum; all three parts are then null, and so are the
    // strings made from them.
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
    // The context must equal the one in the QT_TRANSLATE_NOOP marks above, or the lookup misses
    // and the English text is shown.
    return QCoreApplication::translate("AppSections", textOf(section).title);
}

QString AppSections::symbol(AppSection section)
{
    return textOf(section).symbol.toString();
}
