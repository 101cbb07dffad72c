/*
 * Covers editing saved filters in two controllers that share one store and one sidebar selection.
 * The editor works on a draft: startNew or startEditing fills it, the setters and toggles change
 * it, and only save() writes it to the store. The menu control follows the sidebar instead, acting
 * on whichever filter is selected there. The tests therefore check the stored filter and the
 * selection as well as the editor's own answers.
 */
#include "app/tasks/filtereditorcontroller.h"

#include "app/menuchoice.h"
#include "app/tasks/filtermenucontroller.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/tasklist.h"
#include "platform/uuidtext.h"
#include "tests/app/tasks/taskviewsfixture.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class FilterEditorControllerTest : public TaskViewsFixture {
protected:
    // A known starting selection, so that a test can tell whether saving or deleting moved the
    // sidebar.
    FilterEditorControllerTest() { m_appState.setSidebarSelection(SidebarItem::all()); }

    // Each pill's label, with "+" before a pill that is on.
    [[nodiscard]] static QStringList labels(const QVariantList &pills)
    {
        QStringList labels;
        for (const QVariant &pill : pills) {
            const auto choice = pill.value<MenuChoice>();
            labels.append((choice.isCurrent ? u"+"_s : QString()) + choice.label);
        }
        return labels;
    }

    FilterEditorController m_editor { context(), m_appState, m_theme };
};
} // namespace

TEST_F(FilterEditorControllerTest, CaptionsAndPillsFollowTheChoices)
{
    // Inserted before Home but with the higher position, 2 against 1. The pills are expected as
    // Home, Errands, which neither insertion order nor the alphabet would give.
    auto *errands = context().insert(new TaskList(u"Errands"_s, u"35C759"_s, u"cart"_s, 2, false));
    context().insert(new TaskList(u"Home"_s, u"4772FA"_s, u"house"_s, 1, false));
    m_editor.startNew();
    EXPECT_EQ(m_editor.listsCaption(), u"Lists · all"_s);
    EXPECT_EQ(m_editor.tagsCaption(), u"Tags · any"_s);
    EXPECT_EQ(m_editor.prioritiesCaption(), u"Priority · any"_s);
    EXPECT_TRUE(m_editor.tagPills().isEmpty()) << "no tags yet";

    m_editor.toggleList(UuidText::format(errands->id()));
    m_editor.toggleList(UuidText::format(QUuid::createUuid())); // a list deleted since: counted, no pill
    m_editor.toggleTag(UuidText::format(QUuid::createUuid()));
    // Priority 0 is the "None" pill. Choosing it is a real restriction, so the caption loses its
    // "any", but unlike lists and tags it shows no count.
    m_editor.togglePriority(0);

    EXPECT_EQ(m_editor.listsCaption(), u"Lists · 2 selected"_s);
    EXPECT_EQ(m_editor.tagsCaption(), u"Tags · 1 selected"_s);
    EXPECT_EQ(m_editor.prioritiesCaption(), u"Priority"_s);
    EXPECT_EQ(labels(m_editor.listPills()), (QStringList { u"Home"_s, u"+Errands"_s }));
    EXPECT_EQ(labels(m_editor.priorityPills()), (QStringList { u"High"_s, u"Medium"_s, u"Low"_s, u"+None"_s }));
    // The tool tip names what a click would do and the accessible name tells the present state, so
    // the two read as opposites: "Remove Errands" on a pill that is "selected".
    const auto on = m_editor.listPills().at(1).value<MenuChoice>();
    EXPECT_EQ(on.toolTip, u"Remove Errands"_s);
    EXPECT_EQ(on.accessibleName, u"Errands selected"_s);
    EXPECT_EQ(on.symbol, u"cart"_s);
    ASSERT_FALSE(m_editor.listPills().isEmpty());
    const auto off = m_editor.listPills().at(0).value<MenuChoice>();
    EXPECT_EQ(off.toolTip, u"Require Home"_s);
    EXPECT_EQ(off.accessibleName, u"Home not selected"_s);

    context().insert(new Tag(u"work"_s));
    context().insert(new Tag(u"Zeta"_s));
    context().insert(new Tag(u"bills"_s));
    // Sorted without regard to case: by plain character codes the capital Z would put Zeta first.
    // None is on, since the tag toggled earlier had a random id that belongs to none of these.
    EXPECT_EQ(labels(m_editor.tagPills()), (QStringList { u"#bills"_s, u"#work"_s, u"#Zeta"_s }));
}

TEST_F(FilterEditorControllerTest, ANewFilterStartsFromTheDefaultsAndIsCreatedOnlyWithAName)
{
    m_editor.startNew();

    EXPECT_EQ(m_editor.title(), u"New Filter"_s);
    EXPECT_EQ(m_editor.saveTitle(), u"Create Filter"_s);
    EXPECT_EQ(m_editor.draft(), SavedFilterDraft {});
    EXPECT_EQ(m_editor.dateScopeIndex(), 0);
    EXPECT_FALSE(m_editor.canSave());
    // Saving without a name is refused by save() itself, not just announced by canSave(), and
    // leaves nothing in the store.
    EXPECT_FALSE(m_editor.save());
    EXPECT_TRUE(context().fetch<SavedFilter>().valueOr({}).isEmpty());

    m_editor.setName(u"Soon"_s);
    m_editor.setDateScope(u"next7"_s);
    ASSERT_TRUE(m_editor.save());

    const QList<SavedFilter *> filters = context().fetch<SavedFilter>().valueOr({});
    ASSERT_EQ(filters.size(), 1);
    EXPECT_EQ(filters.first()->criteria().dateScope, u"next7"_s);
    // Creating a filter also selects it in the sidebar, moving away from the "all" the fixture
    // set.
    EXPECT_EQ(m_appState.sidebarSelection(), SidebarItem::filter(filters.first()->id()));
}

TEST_F(FilterEditorControllerTest, EditsThatAreNotSavedLeaveTheFilterAsItWas)
{
    auto *filter = context().insert(new SavedFilter(u"Errands"_s, u"star"_s, u"4772FA"_s));
    // Saved, and the outbox emptied, before editing starts. Otherwise the filter's own insertion
    // would show up in the hasChanges and outbox checks below.
    ASSERT_TRUE(context().save().isOk());
    startFromEmptyOutbox();
    m_editor.startEditing(filter);
    EXPECT_EQ(m_editor.title(), u"Edit Filter"_s);
    EXPECT_EQ(m_editor.saveTitle(), u"Save Changes"_s);

    m_editor.setName(u"Chores"_s);
    m_editor.setColorHex(u"E03131"_s);
    m_editor.setIncludeCompleted(true);
    EXPECT_EQ(m_editor.color(), QColor(u"#E03131"_s)) << "the icon tiles take the new colour at once";
    m_editor.startEditing(filter); // "Cancel", then open it again

    // Opening the filter again reloads the draft from the stored values, so the abandoned name
    // "Chores" is gone from the editor too.
    EXPECT_EQ(m_editor.name(), u"Errands"_s);
    EXPECT_EQ(filter->name(), u"Errands"_s);
    EXPECT_EQ(filter->colorHex(), u"4772FA"_s);
    EXPECT_FALSE(filter->criteria().includeCompleted);
    EXPECT_FALSE(filter->hasChanges());
    settle();
    EXPECT_TRUE(outbox().isEmpty());
    EXPECT_EQ(m_appState.sidebarSelection(), SidebarItem::all());
}

TEST_F(FilterEditorControllerTest, AFilterDeletedWhileItIsEditedIsNotMadeAgain)
{
    auto *filter = context().insert(new SavedFilter(u"Errands"_s));
    m_editor.startEditing(filter);
    m_editor.setName(u"Chores"_s);
    // Shows that the draft could be saved until now, so the refusal below comes from the deletion
    // and not from a missing name.
    ASSERT_TRUE(m_editor.canSave());

    context().remove(filter); // a partner deleted it meanwhile
    settle();

    EXPECT_FALSE(m_editor.canSave());
    // The editor stays in editing mode after its filter is gone. Were it to fall back to making a
    // new one, save() would bring back under the name "Chores" what the partner deleted.
    EXPECT_EQ(m_editor.title(), u"Edit Filter"_s);
    EXPECT_FALSE(m_editor.save());
    EXPECT_TRUE(context().fetch<SavedFilter>().valueOr({}).isEmpty());
    EXPECT_EQ(m_appState.sidebarSelection(), SidebarItem::all());
}

TEST_F(FilterEditorControllerTest, TheHeaderControlEditsOrDeletesTheFilterShownElseMakesANewOne)
{
    FilterMenuController control { context(), m_appState };
    auto *filter = context().insert(new SavedFilter(u"Errands"_s, u"star"_s, u"E03131"_s));
    ASSERT_TRUE(context().save().isOk());
    // The sidebar is still on "all", so there is no filter to act on, even though one exists in
    // the store. The control then offers to make a new one.
    EXPECT_EQ(control.filter(), nullptr);
    EXPECT_EQ(control.symbol(), u"line.3.horizontal.decrease.circle"_s);
    EXPECT_EQ(control.toolTip(), u"New saved filter…"_s);
    EXPECT_EQ(control.accessibleName(), u"New saved filter"_s);

    m_appState.setSidebarSelection(SidebarItem::filter(filter->id()));
    EXPECT_EQ(control.filter(), filter);
    EXPECT_EQ(control.symbol(), u"line.3.horizontal.decrease.circle.fill"_s);
    EXPECT_EQ(control.filterIcon(), u"star"_s);
    EXPECT_EQ(control.filterColor(), QColor(u"#E03131"_s));
    EXPECT_EQ(control.toolTip(), u"Edit or delete this filter"_s);
    EXPECT_EQ(control.accessibleName(), u"Filter options"_s);
    // Copied before the deletion, because the outbox entry is looked up by this id once the filter
    // object is no longer there to ask.
    const QUuid id = filter->id();
    startFromEmptyOutbox();

    // Takes no argument: it deletes the filter the sidebar shows, so the selection above must be
    // set first. That selection would then point at nothing, and is expected to move to Today.
    control.deleteFilter();
    settle();

    EXPECT_TRUE(context().fetch<SavedFilter>().valueOr({}).isEmpty());
    EXPECT_EQ(m_appState.sidebarSelection(), SidebarItem::today());
    EXPECT_TRUE(outbox().contains(SyncChangeRecorder::Change { u"filter"_s, id, u"delete"_s }));
}
