/*
 * Drives SavedFilterDraft through creating and editing saved filters, and checks the record, the
 * sidebar selection and the sync outbox after each save. A draft is filled by hand or taken from a
 * record with of(), and save() then gets either nullptr for a new filter or the record to
 * overwrite. Tests that compare the outbox empty it after their set-up, so that what remains comes
 * from the save alone.
 */
#include "core/services/sidebar/savedfilterdraft.h"

#include "core/models/savedfilter.h"
#include "core/services/shell/appstate.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;

class SavedFilterDraftTest : public ServicesFixture {
protected:
    // A known selection to start from: a new filter must replace it, while a refused save or an
    // edit must leave it.
    SavedFilterDraftTest() { m_state.setSidebarSelection(SidebarItem::today()); }

    // A failed fetch reads as an empty list.
    [[nodiscard]] QList<SavedFilter *> filters() const { return context().fetch<SavedFilter>().valueOr({}); }
    // Settles before reading, so tests can ask for the outbox straight after a save.
    [[nodiscard]] QList<Change> queued() const
    {
        settle();
        return outbox();
    }

    AppState m_state { m_settings };
};
} // namespace

TEST_F(SavedFilterDraftTest, ABlankNameSavesNothing)
{
    startFromEmptyOutbox();
    // A null name, spaces only, and spaces mixed with line breaks and a tab all count as blank.
    for (const QString &name : { QString(), u"   "_s, u" \n\t "_s }) {
        SCOPED_TRACE(name.toStdString());
        SavedFilterDraft draft;
        draft.name = name;

        EXPECT_FALSE(draft.canSave());
        // save() must refuse by itself, even when the caller hasn't asked canSave() first.
        EXPECT_EQ(draft.save(nullptr, m_state, context()), nullptr);
    }
    EXPECT_TRUE(filters().isEmpty());
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_EQ(m_state.sidebarSelection(), SidebarItem::today());
}

TEST_F(SavedFilterDraftTest, ANewFilterGoesAfterTheOthersIsQueuedAndSelected)
{
    struct Case {
        const char *what;
        QList<double> existingOrders;
        double expectedOrder;
    };
    // A new filter gets the largest existing order plus one, 2.5 + 1 = 3.5, and not the number of
    // filters, which would give 3. With no filters it gets 0.
    const Case cases[] = { { "first filter", {}, 0 }, { "after 0, 1 and 2.5", { 0, 1, 2.5 }, 3.5 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the filter saved by the previous case, so that existingOrders alone decides
        // the next order.
        for (SavedFilter *filter : filters())
            context().remove(filter);
        for (const double order : c.existingOrders)
            context().insert(new SavedFilter(u"other"_s))->setSortOrder(order);
        startFromEmptyOutbox();
        SavedFilterDraft draft;
        draft.name = u"  Deep work \n"_s;

        SavedFilter *made = draft.save(nullptr, m_state, context());

        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name(), u"Deep work"_s);
        EXPECT_EQ(made->sortOrder(), c.expectedOrder);
        EXPECT_EQ(made->icon(), u"line.3.horizontal.decrease.circle"_s);
        EXPECT_EQ(made->colorHex(), u"AF52DE"_s);
        EXPECT_EQ(made->criteria(), FilterCriteria {});
        // Untouched criteria are stored as the JSON of the defaults, not left unset.
        EXPECT_EQ(made->criteriaData(), std::optional(FilterCriteria {}.toJson()));
        EXPECT_FALSE(made->hasChanges()) << "saved";
        EXPECT_EQ(m_state.sidebarSelection(), SidebarItem::filter(made->id()));
        // The inner parentheses keep the commas between the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(queued(), QList<Change> { (Change { u"filter"_s, made->id(), u"upsert"_s }) });
    }
}

TEST_F(SavedFilterDraftTest, EditingWritesEverythingBackAndKeepsOrderAndSelection)
{
    auto *filter = context().insert(new SavedFilter(u"Errands"_s, u"star"_s, u"4772FA"_s));
    filter->setSortOrder(7);
    const QUuid goneList = QUuid::createUuid();
    // The list id belongs to no stored list. It must survive the edit, so that opening and saving
    // a filter doesn't silently widen it.
    filter->setCriteria({ u"milk"_s, { goneList }, {}, { 3 }, u"today"_s, true, u"shared"_s });
    // Saved before the draft is taken, so that hasChanges() below can only turn true through the
    // draft.
    ASSERT_TRUE(context().save().isOk());
    startFromEmptyOutbox();

    SavedFilterDraft draft = SavedFilterDraft::of(*filter);
    draft.name = u"Weekend errands "_s;
    draft.icon = u"bolt"_s;
    draft.colorHex = u"35C759"_s;
    draft.criteria.dateScope = u"next7"_s;
    // Adds 1 behind the stored 3, which gives { 3, 1 }: the priorities aren't sorted.
    draft.togglePriority(1);
    EXPECT_EQ(filter->name(), u"Errands"_s) << "the record waits for save()";
    EXPECT_FALSE(filter->hasChanges());

    EXPECT_EQ(draft.save(filter, m_state, context()), filter);

    EXPECT_EQ(filters().size(), 1);
    EXPECT_EQ(filter->name(), u"Weekend errands"_s);
    EXPECT_EQ(filter->icon(), u"bolt"_s);
    EXPECT_EQ(filter->colorHex(), u"35C759"_s);
    EXPECT_EQ(filter->sortOrder(), 7);
    const FilterCriteria expected { u"milk"_s, { goneList }, {}, { 3, 1 }, u"next7"_s, true, u"shared"_s };
    EXPECT_EQ(filter->criteria(), expected);
    EXPECT_FALSE(filter->hasChanges()) << "saved";
    EXPECT_EQ(m_state.sidebarSelection(), SidebarItem::today());
    // Several changed fields still make a single queued upsert.
    EXPECT_EQ(queued(), QList<Change> { (Change { u"filter"_s, filter->id(), u"upsert"_s }) });
}

TEST_F(SavedFilterDraftTest, UnreadableCriteriaOpenAsTheDefaultsAndAreSavedSo)
{
    // Criteria that were never stored and bytes that aren't valid JSON must behave alike.
    for (const std::optional<QByteArray> &stored :
         { std::optional<QByteArray>(), std::optional(QByteArray("{oops")) }) {
        SCOPED_TRACE(stored.value_or("none").toStdString());
        auto *filter = context().insert(new SavedFilter(u"Old"_s));
        filter->setCriteriaData(stored);

        const SavedFilterDraft draft = SavedFilterDraft::of(*filter);
        EXPECT_EQ(draft.criteria, FilterCriteria {});
        // The draft is saved unchanged, which is enough to replace the unreadable bytes with the
        // defaults.
        ASSERT_EQ(draft.save(filter, m_state, context()), filter);

        EXPECT_EQ(filter->criteriaData(), std::optional(FilterCriteria {}.toJson()));
    }
}

TEST_F(SavedFilterDraftTest, TogglingKeepsTheOrderValuesWereChosenIn)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    SavedFilterDraft draft;

    draft.toggleList(first);
    draft.toggleList(second);
    // Toggling a chosen list removes it, and choosing it again puts it at the end: { first, second
    // }, then { second }, then { second, first }.
    draft.toggleList(first);
    EXPECT_EQ(draft.criteria.listIDs, QList<QUuid> { second });
    draft.toggleList(first);
    EXPECT_EQ(draft.criteria.listIDs, (QList<QUuid> { second, first }));

    draft.toggleTag(second);
    draft.toggleTag(second);
    EXPECT_TRUE(draft.criteria.tagIDs.isEmpty());

    // The list goes { 0 }, { 0, 3 }, { 3 }, { 3, 2 }; priority 0 is toggled like the others.
    for (const qint64 priority : { 0, 3, 0, 2 })
        draft.togglePriority(priority);
    EXPECT_EQ(draft.criteria.priorities, (QList<qint64> { 3, 2 }));
}

TEST_F(SavedFilterDraftTest, AFailedSaveStillQueuesAndSelectsTheFilter)
{
    startFromEmptyOutbox();
    context().failNextSave(u"disk full"_s);
    SavedFilterDraft draft;
    draft.name = u"Later"_s;

    SavedFilter *made = draft.save(nullptr, m_state, context());

    // The filter is returned although the write failed, so a non-null result doesn't prove that it
    // was stored.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(m_state.sidebarSelection(), SidebarItem::filter(made->id()));
    // Asks only that the upsert is among the queued changes, not that it is the only one.
    EXPECT_TRUE(queued().contains(Change { u"filter"_s, made->id(), u"upsert"_s }));
}
