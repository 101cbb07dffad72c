/*
 * Fixes the texts and identities of the navigation values: raw enumeration texts, section titles
 * and symbols, and sidebar item ids. One helper checks the enumerations by writing each value out
 * and parsing it back. The sidebar tests do the same for ids, then cover default construction,
 * rejected texts, equality and hashing. Parsing answers with an empty optional for a text it does
 * not know, so the tests compare with std::nullopt.
 */
#include "core/models/appsection.h"
#include "core/models/calendarmode.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskviewmodes.h"
#include "core/models/viewscope.h"
#include "tests/support/printers.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
const QUuid uuidA = QUuid::fromString(u"6f9619ff-8b86-d011-b42d-00c04fc964ff");
// A second id, to show that two items of the same kind differ when their records do.
const QUuid uuidB = QUuid::fromString(u"0d6c2b5e-1f2a-4b3c-9d8e-7f6a5b4c3d2e");
// The text of uuidA as sidebar ids spell it: upper case, without braces, 36 characters.
const QString textA = u"6F9619FF-8B86-D011-B42D-00C04FC964FF"_s;

// Raw texts in declaration order; each must round-trip and parse only when spelled exactly.
template<typename Enum, typename Cases, typename Parse>
void expectRawValues(const Cases &all, Parse parse, const QStringList &expected)
{
    QStringList raw;
    for (Enum value : all) {
        raw.append(toString(value));
        EXPECT_EQ(parse(toString(value)), value);
        // This check relies on each raw text containing a lower-case letter, since otherwise the
        // upper-case form would be the same text and would parse.
        EXPECT_EQ(parse(toString(value).toUpper()), std::nullopt);
        EXPECT_EQ(parse(u' ' + toString(value)), std::nullopt);
    }
    // Comparing the whole list catches a value that was added, dropped or moved, which the round
    // trip alone would let through.
    EXPECT_EQ(raw, expected);
    EXPECT_EQ(parse(QString()), std::nullopt);
}
} // namespace

TEST(NavigationValuesTest, EnumerationsHaveTheirRawValuesInOrder)
{
    expectRawValues<AppSection>(AppSections::all, AppSections::fromString,
                                { u"tasks"_s, u"calendar"_s, u"matrix"_s, u"pomodoro"_s, u"habits"_s });
    expectRawValues<ViewScope>(ViewScopes::all, ViewScopes::fromString, { u"personal"_s, u"shared"_s, u"combined"_s });
    expectRawValues<CalendarMode>(CalendarModes::all, CalendarModes::fromString,
                                  { u"year"_s, u"month"_s, u"week"_s, u"day"_s, u"agenda"_s });
    expectRawValues<TaskSortMode>(TaskSortModes::all, TaskSortModes::fromString,
                                  { u"custom"_s, u"date"_s, u"title"_s, u"priority"_s });
    expectRawValues<TaskGroupMode>(TaskGroupModes::all, TaskGroupModes::fromString,
                                   { u"none"_s, u"priority"_s, u"list"_s, u"date"_s, u"tag"_s });
    expectRawValues<TaskViewLayout>(TaskViewLayouts::all, TaskViewLayouts::fromString, { u"list"_s, u"board"_s });
}

TEST(NavigationValuesTest, SectionsHaveTitlesAndRailSymbols)
{
    // The title shown is separate from the raw text: Pomodoro is titled "Focus" but has the raw
    // text "pomodoro", and Matrix is titled "Eisenhower Matrix".
    const struct {
        AppSection section;
        QString title;
        QString symbol;
    } cases[] = {
        { AppSection::Tasks, u"Tasks"_s, u"checkmark.circle"_s },
        { AppSection::Calendar, u"Calendar"_s, u"calendar"_s },
        { AppSection::Matrix, u"Eisenhower Matrix"_s, u"square.grid.2x2"_s },
        { AppSection::Pomodoro, u"Focus"_s, u"timer"_s },
        { AppSection::Habits, u"Habits"_s, u"leaf"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(AppSections::title(c.section), c.title);
        EXPECT_EQ(AppSections::symbol(c.section), c.symbol);
    }
}

TEST(NavigationValuesTest, SidebarItemIdsRoundTrip)
{
    const struct {
        SidebarItem item;
        QString id;
    } cases[] = {
        { SidebarItem::list(uuidA), u"list-"_s + textA },
        { SidebarItem::tag(uuidA), u"tag-"_s + textA },
        { SidebarItem::filter(uuidA), u"filter-"_s + textA },
        { SidebarItem::today(), u"smart-today"_s },
        { SidebarItem::next7Days(), u"smart-next7"_s },
        { SidebarItem::inbox(), u"smart-inbox"_s },
        { SidebarItem::all(), u"smart-all"_s },
        { SidebarItem::completed(), u"smart-completed"_s },
        { SidebarItem::trash(), u"smart-trash"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        // Checks both directions, so that an id written by one side is sure to be understood by
        // the other.
        EXPECT_EQ(c.item.id(), c.id);
        EXPECT_EQ(SidebarItem::fromId(c.id), c.item);
    }
    // The lengths are prefix plus 36 characters of UUID: 5 + 36 = 41 for "list-", 4 + 36 = 40 for
    // "tag-" and 7 + 36 = 43 for "filter-".
    EXPECT_EQ(SidebarItem::list(uuidA).id().size(), 41);
    EXPECT_EQ(SidebarItem::tag(uuidA).id().size(), 40);
    EXPECT_EQ(SidebarItem::filter(uuidA).id().size(), 43);
}

TEST(NavigationValuesTest, SidebarItemCarriesItsRecordOnlyForListsTagsAndFilters)
{
    EXPECT_EQ(SidebarItem::tag(uuidA).recordID(), uuidA);
    EXPECT_EQ(SidebarItem::tag(uuidA).kind(), SidebarItem::Kind::Tag);
    EXPECT_EQ(SidebarItem::inbox().recordID(), std::nullopt);
    // A default-constructed item is a usable value, Today, and not an empty one.
    EXPECT_EQ(SidebarItem(), SidebarItem::today());
}

TEST(NavigationValuesTest, SidebarItemParsesAnyCaseButRejectsOtherTexts)
{
    // Letter case is free in the UUID part alone; "List-" with a valid UUID is among the rejected
    // texts below.
    EXPECT_EQ(SidebarItem::fromId(u"list-"_s + textA.toLower()), SidebarItem::list(uuidA));
    // Covers a missing UUID, a malformed one, a prefix in the wrong case, an unknown prefix, smart
    // names that are nearly right, a name without its prefix and a null text.
    for (const QString &text : { u"list-"_s, u"list-not-a-uuid"_s, u"List-"_s + textA, u"folder-"_s + textA,
                                 u"smart-Today"_s, u"smart-next7days"_s, u"today"_s, QString() }) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(SidebarItem::fromId(text), std::nullopt);
    }
}

TEST(NavigationValuesTest, SidebarItemsAreEqualByCaseAndRecord)
{
    EXPECT_EQ(SidebarItem::list(uuidA), SidebarItem::list(uuidA));
    EXPECT_NE(SidebarItem::list(uuidA), SidebarItem::tag(uuidA));
    EXPECT_NE(SidebarItem::list(uuidA), SidebarItem::list(uuidB));
    // The prefix keeps the ids apart when a filter and a list share a UUID.
    EXPECT_NE(SidebarItem::filter(uuidA).id(), SidebarItem::list(uuidA).id());
    EXPECT_NE(SidebarItem::today(), SidebarItem::inbox());

    // Six entries, of which the list with uuidA and Today occur twice, so four remain.
    const QSet<SidebarItem> items { SidebarItem::list(uuidA), SidebarItem::list(uuidA), SidebarItem::tag(uuidA),
                                    SidebarItem::list(uuidB), SidebarItem::today(),     SidebarItem::today() };
    EXPECT_EQ(items.size(), 4);
    // Equal items must hash alike under the same seed, or a QSet could hold duplicates.
    EXPECT_EQ(qHash(SidebarItem::list(uuidA), 7), qHash(SidebarItem::list(uuidA), 7));
}
