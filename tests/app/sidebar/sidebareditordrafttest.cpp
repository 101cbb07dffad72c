/*
 * Checks the draft object behind the sidebar's editors without opening a window. Records go into
 * the fixture's context and are handed to load(), where null stands for a new record. The tests
 * then read the draft's getters for the loaded values, the sheet's wording and the folder choice,
 * and read the record itself to see that edits stay out of it.
 */
#include "app/sidebar/sidebareditordraft.h"

#include "core/models/listgroup.h"
#include "core/models/tag.h"
#include "core/models/tasklist.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class SidebarEditorDraftTest : public ServicesFixture {
protected:
    // The colour and icon passed here are the defaults that a null load must bring back. The first
    // test repeats both values in its expectations, so change them together.
    SidebarEditorDraft m_draft { SidebarEditorDraft::Kind::List, u"4772FA"_s, u"list.bullet"_s };
};

TEST_F(SidebarEditorDraftTest, OpeningTheEditorLoadsTheRecordOrStartsOverFromTheDefaults)
{
    auto *folder = context().insert(new ListGroup(u"Home"_s, 1));
    auto *list = context().insert(new TaskList(u"Chores"_s, u"35C759"_s, u"house"_s, 2, false));
    list->setGroup(folder);
    auto *tag = context().insert(new Tag(u"errand"_s, u"AF52DE"_s));
    struct Case {
        const char *what;
        QObject *record;
        QString name;
        QString colorHex;
        QString icon;
        QObject *group;
    };
    const Case cases[] = {
        { "a list", list, u"Chores"_s, u"35C759"_s, u"house"_s, folder },
        { "a new record after an edited one", nullptr, {}, u"4772FA"_s, u"list.bullet"_s, nullptr },
        { "a tag keeps the default icon", tag, u"errand"_s, u"AF52DE"_s, u"list.bullet"_s, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass dirties the draft first. FF9500 and star are expected by no case, so a load
        // that skips either field fails, and the folder does the same for the two cases that
        // expect no group.
        m_draft.setColorHex(u"FF9500"_s);
        m_draft.setIcon(u"star"_s);
        m_draft.setGroup(folder);

        m_draft.load(c.record);

        EXPECT_EQ(m_draft.record(), c.record);
        EXPECT_EQ(m_draft.name(), c.name);
        EXPECT_EQ(m_draft.colorHex(), c.colorHex);
        EXPECT_EQ(m_draft.icon(), c.icon);
        EXPECT_EQ(m_draft.group(), c.group);
    }
}

TEST_F(SidebarEditorDraftTest, TheSheetSaysWhetherItMakesOrEditsTheRecord)
{
    auto *list = context().insert(new TaskList(u"Chores"_s, u"35C759"_s, u"house"_s, 2, false));
    auto *tag = context().insert(new Tag(u"errand"_s, u"AF52DE"_s));
    // A partner's list: the user edits its name, colour and icon, and files it elsewhere.
    auto *theirs = context().insert(new TaskList(u"Alice's household"_s));
    theirs->setIsShared(true);
    theirs->setReceivedFromPartner(true);
    SidebarEditorDraft tagDraft { SidebarEditorDraft::Kind::Tag, u"35C759"_s, {} };
    struct Case {
        SidebarEditorDraft *draft;
        QObject *record;
        QString title;
        QString confirmText;
        bool choosesFolder;
    };
    // A received list is still edited and saved like an own one; what sets it apart is that no
    // folder is offered. Tags offer none whether new or stored.
    const Case cases[] = {
        { &m_draft, nullptr, u"New List"_s, u"Create"_s, true },
        { &m_draft, list, u"Edit List"_s, u"Save"_s, true },
        { &m_draft, theirs, u"Edit List"_s, u"Save"_s, false },
        { &tagDraft, nullptr, u"New Tag"_s, u"Create"_s, false },
        { &tagDraft, tag, u"Edit Tag"_s, u"Save"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        c.draft->load(c.record);

        EXPECT_EQ(c.draft->title(), c.title);
        EXPECT_EQ(c.draft->confirmText(), c.confirmText);
        EXPECT_EQ(c.draft->choosesFolder(), c.choosesFolder);
    }
}

TEST_F(SidebarEditorDraftTest, ChoicesStayInTheDraftUntilTheSave)
{
    auto *list = context().insert(new TaskList(u"Chores"_s, u"35C759"_s, u"house"_s, 2, false));
    m_draft.load(list);

    // Both values differ from the stored ones, so a setter writing through to the list would show
    // below.
    m_draft.setColorHex(u"E03131"_s);
    m_draft.setIcon(u"star"_s);

    EXPECT_EQ(list->colorHex(), u"35C759"_s);
    EXPECT_EQ(list->icon(), u"house"_s);
}
} // namespace
