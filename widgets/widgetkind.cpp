/*
 * Two fixed tables, one for kinds and one for sizes, hold the names, texts, links and dimensions
 * that the functions below hand out. Lookups by enum value go through rowOf or familyRowOf and
 * return one column of the row found. Lookups by name compare against the same names, so a name
 * that is written out reads back as the value it came from.
 */
#include "widgets/widgetkind.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The display texts stay untranslated here; displayName and description translate them when asked.
struct KindRow {
    WidgetKind kind;
    const char16_t *name;
    const char *displayName;
    const char *description;
    // Must not be empty, and its order matters: a new view controller and a saved placement with a
    // size not offered both take the first. A saved small Upcoming thus comes back medium.
    QList<WidgetFamily> families;
    const char16_t *link;
    const char16_t *viewName;
};

// The table is built at the first call and kept from then on, so the reference stays valid. Each
// WidgetKind must have its row, because the search result is used without a check for the end.
const KindRow &rowOf(WidgetKind kind)
{
    static const KindRow rows[] = {
        { WidgetKind::Today,
          u"today",
          QT_TRANSLATE_NOOP("WidgetKinds", "Today"),
          QT_TRANSLATE_NOOP("WidgetKinds", "Your tasks due today, at a glance."),
          { WidgetFamily::Small, WidgetFamily::Medium },
          u"quorvale://today",
          u"TodayWidgetView" },
        { WidgetKind::Upcoming,
          u"upcoming",
          QT_TRANSLATE_NOOP("WidgetKinds", "Upcoming"),
          QT_TRANSLATE_NOOP("WidgetKinds", "The next 7 days of scheduled tasks."),
          { WidgetFamily::Medium, WidgetFamily::Large },
          u"quorvale://today",
          u"UpcomingWidgetView" },
        { WidgetKind::Habits,
          u"habits",
          QT_TRANSLATE_NOOP("WidgetKinds", "Habits"),
          QT_TRANSLATE_NOOP("WidgetKinds", "Today's habit progress and streaks."),
          { WidgetFamily::Small, WidgetFamily::Medium },
          u"quorvale://habits",
          u"HabitsWidgetView" },
        { WidgetKind::Focus,
          u"focus",
          QT_TRANSLATE_NOOP("WidgetKinds", "Focus"),
          QT_TRANSLATE_NOOP("WidgetKinds", "Today's focus time, streak, and grove points."),
          { WidgetFamily::Small },
          u"quorvale://focus",
          u"FocusWidgetView" },
    };
    return *std::find_if(std::begin(rows), std::end(rows), [kind](const KindRow &row) { return row.kind == kind; });
}

struct FamilyRow {
    WidgetFamily family;
    const char16_t *name;
    const char *displayName;
    QSize size;
};

// Needs a row for each WidgetFamily, for the same reason as the kinds.
const FamilyRow familyRows[] = {
    { WidgetFamily::Small, u"small", QT_TRANSLATE_NOOP("WidgetKinds", "Small"), QSize(170, 170) },
    { WidgetFamily::Medium, u"medium", QT_TRANSLATE_NOOP("WidgetKinds", "Medium"), QSize(364, 170) },
    { WidgetFamily::Large, u"large", QT_TRANSLATE_NOOP("WidgetKinds", "Large"), QSize(364, 382) },
};

const FamilyRow &familyRowOf(WidgetFamily family)
{
    return *std::find_if(std::begin(familyRows), std::end(familyRows),
                         [family](const FamilyRow &row) { return row.family == family; });
}
} // namespace

QString WidgetKinds::name(WidgetKind kind)
{
    return QString::fromUtf16(rowOf(kind).name);
}

// Only a whole word matches, in either case: "TODAY" gives Today, while "tod" and an empty name
// give none.
std::optional<WidgetKind> WidgetKinds::fromName(QStringView name)
{
    for (WidgetKind kind : all) {
        if (name.compare(WidgetKinds::name(kind), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return std::nullopt;
}

QString WidgetKinds::displayName(WidgetKind kind)
{
    // The context has to be the one given to QT_TRANSLATE_NOOP in the table, or the translation
    // isn't found and the English text comes back.
    return QCoreApplication::translate("WidgetKinds", rowOf(kind).displayName);
}

QString WidgetKinds::description(WidgetKind kind)
{
    return QCoreApplication::translate("WidgetKinds", rowOf(kind).description);
}

QList<WidgetFamily> WidgetKinds::families(WidgetKind kind)
{
    return rowOf(kind).families;
}

QUrl WidgetKinds::link(WidgetKind kind)
{
    return QUrl(QString::fromUtf16(rowOf(kind).link));
}

QString WidgetKinds::viewName(WidgetKind kind)
{
    return QString::fromUtf16(rowOf(kind).viewName);
}

QString WidgetKinds::familyName(WidgetFamily family)
{
    return QString::fromUtf16(familyRowOf(family).name);
}

std::optional<WidgetFamily> WidgetKinds::familyFromName(QStringView name)
{
    for (const FamilyRow &row : familyRows) {
        if (name.compare(QString::fromUtf16(row.name), Qt::CaseInsensitive) == 0)
            return row.family;
    }
    return std::nullopt;
}

QString WidgetKinds::familyDisplayName(WidgetFamily family)
{
    return QCoreApplication::translate("WidgetKinds", familyRowOf(family).displayName);
}

QSize WidgetKinds::size(WidgetFamily family)
{
    return familyRowOf(family).size;
}
