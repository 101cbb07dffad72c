/*
 * Tests the sidebar from stored records to what the user can do with its rows. Records go into the
 * fixture's store, the controller's rebuild() turns them into a flat column of rows, and the tests
 * read that column through the model or act on it by row index. Choices such as the selection, the
 * scope and the settings tab land in AppState, which is where the tests look for them. Since an
 * index holds only as long as the column keeps its shape, the tests look rows up by title and
 * rebuild before reading them.
 */
#include "app/sidebar/sidebarcontroller.h"

#include "app/menuchoice.h"
#include "core/models/listgroup.h"
#include "core/models/partnerlink.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/shell/appstate.h"
#include "core/support/theme/thememanager.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The model tester watches the same model for the fixture's whole life and aborts on an
// inconsistent insert, move or removal, so each test also checks the signals behind its rebuilds.
// It needs the controller's model, so it is declared after the controller.
class SidebarControllerTest : public ServicesFixture {
protected:
    // The rows as "kind title count", for comparing the whole column at a glance.
    [[nodiscard]] QStringList rows()
    {
        m_controller.rebuild();
        QStringList lines;
        for (const SidebarRow &row : m_controller.rows()->rows())
            lines.append(u"%1 %2 %3"_s.arg(int(row.kind)).arg(row.title).arg(row.count));
        return lines;
    }
    // Rebuilds first, so the index fits the records as they are now. The first row with that title
    // wins, which means titles within a test must differ, and -1 means there is none; callers that
    // index a list with the result rely on the row being there.
    [[nodiscard]] int rowTitled(const QString &title)
    {
        m_controller.rebuild();
        const QList<SidebarRow> &all = m_controller.rows()->rows();
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i].title == title)
                return int(i);
        }
        return -1;
    }

    AppState m_state { m_settings };
    ThemeManager m_theme { m_defaults };
    SidebarController m_controller { context(), m_state, m_theme };
    QAbstractItemModelTester m_tester { m_controller.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal };
};

// Spells an expected row exactly as rows() does, so the two formats must change together. A row
// that shows no count reads as 0, and the divider has an empty title.
QString row(SidebarRow::Kind kind, const QString &title, int count = 0)
{
    return u"%1 %2 %3"_s.arg(int(kind)).arg(title).arg(count);
}
} // namespace

TEST_F(SidebarControllerTest, EmptyStoreShowsSmartListsHeadersAndHints)
{
    using K = SidebarRow::Kind;
    // The Inbox row stands here though the store holds no inbox list. Lists and Tags keep their
    // headers with a hint when empty, while Filters has no header until there is a filter.
    const QStringList expected { row(K::Smart, u"Today"_s),  row(K::Smart, u"Next 7 Days"_s),
                                 row(K::Smart, u"Inbox"_s),  row(K::Smart, u"All"_s),
                                 row(K::Header, u"Lists"_s), row(K::Hint, u"No lists yet"_s),
                                 row(K::Header, u"Tags"_s),  row(K::Hint, u"No tags yet"_s),
                                 row(K::Divider, QString()), row(K::Smart, u"Completed"_s),
                                 row(K::Smart, u"Trash"_s) };
    EXPECT_EQ(rows(), expected);
}

TEST_F(SidebarControllerTest, SectionsAreOrderedAndFoldersSumTheirListsWhenClosed)
{
    using K = SidebarRow::Kind;
    // The number before the last flag is the sort order, and the flag marks the inbox. Garden has
    // 1 and Chores 2, so Garden comes first although it is inserted later.
    auto *inbox = context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, 0, true));
    auto *folder = context().insert(new ListGroup(u"Home"_s, 1));
    auto *chores = context().insert(new TaskList(u"Chores"_s, u"35C759"_s, u"house"_s, 2, false));
    auto *garden = context().insert(new TaskList(u"Garden"_s, u"35C759"_s, u"leaf"_s, 1, false));
    chores->setGroup(folder);
    garden->setGroup(folder);
    auto *work = context().insert(new TaskList(u"Work"_s, u"E03131"_s, u"briefcase"_s, 5, false));
    auto *filterB = context().insert(new SavedFilter(u"beta"_s));
    auto *filterA = context().insert(new SavedFilter(u"Alpha"_s));
    // With equal sort orders the name decides, so Alpha precedes beta although beta was inserted
    // first.
    filterA->setSortOrder(filterB->sortOrder());
    // The mixed case matters: a plain character comparison would put "Banana" before "apple",
    // while the expected order ignores case.
    for (const QString &name : { u"cherry"_s, u"Banana"_s, u"apple"_s })
        context().insert(new Tag(name));
    task(u"a"_s).in(chores).build();
    task(u"b"_s).in(garden).build();
    task(u"c"_s).in(work).build();
    // The one task with a due date, so it alone counts under Today and Next 7 Days. All counts the
    // four tasks, and so does each new filter, which has no conditions set.
    task(u"d"_s).in(inbox).due(day(0)).build();

    const QStringList open { row(K::Smart, u"Today"_s, 1), row(K::Smart, u"Next 7 Days"_s, 1),
                             row(K::Smart, u"Inbox"_s, 1), row(K::Smart, u"All"_s, 4),
                             row(K::Header, u"Filters"_s), row(K::Filter, u"Alpha"_s, 4),
                             row(K::Filter, u"beta"_s, 4), row(K::Header, u"Lists"_s),
                             row(K::Folder, u"Home"_s),    row(K::List, u"Garden"_s, 1),
                             row(K::List, u"Chores"_s, 1), row(K::List, u"Work"_s, 1),
                             row(K::Header, u"Tags"_s),    row(K::Tag, u"apple"_s),
                             row(K::Tag, u"Banana"_s),     row(K::Tag, u"cherry"_s),
                             row(K::Divider, QString()),   row(K::Smart, u"Completed"_s),
                             row(K::Smart, u"Trash"_s) };
    EXPECT_EQ(rows(), open);

    // Closing the folder hides Garden and Chores, rows 9 and 10, and gives Home, row 8, their sum:
    // 1 + 1 = 2. While open it shows 0, as its lists carry their own counts. Row 10 is removed
    // before row 9 so that the first removal doesn't shift the second.
    m_controller.toggleExpanded(folder);
    QStringList closed = open;
    closed.removeAt(10);
    closed.removeAt(9);
    closed[8] = row(K::Folder, u"Home"_s, 2);
    EXPECT_EQ(rows(), closed);
}

TEST_F(SidebarControllerTest, TagsStayInNameOrderAsTheyAreAddedRenamedAndRemoved)
{
    Tag *cherry = context().insert(new Tag(u"cherry"_s));
    Tag *apple = context().insert(new Tag(u"apple"_s));
    // Rebuilds through rows() on each call and keeps the tag titles. The space after the kind's
    // number stops a kind such as 1 from matching 10, and taking the second word works because
    // these names are single words.
    const auto tagRows = [this] {
        QStringList names;
        for (const QString &line : rows()) {
            if (line.startsWith(QString::number(int(SidebarRow::Kind::Tag)) + u' '))
                names.append(line.section(u' ', 1, 1));
        }
        return names;
    };
    EXPECT_EQ(tagRows(), (QStringList { u"apple"_s, u"cherry"_s }));

    context().insert(new Tag(u"Banana"_s));
    EXPECT_EQ(tagRows(), (QStringList { u"apple"_s, u"Banana"_s, u"cherry"_s }));

    // The rename takes the tag from the first place to the last, so an existing row has to move,
    // not just change its text.
    apple->setName(u"date"_s);
    EXPECT_EQ(tagRows(), (QStringList { u"Banana"_s, u"cherry"_s, u"date"_s }));

    context().remove(cherry);
    EXPECT_EQ(tagRows(), (QStringList { u"Banana"_s, u"date"_s }));
}

TEST_F(SidebarControllerTest, RecordRowsOpenAMenuAndHeadersNameWhatTheirButtonAdds)
{
    using K = SidebarRow::Kind;
    auto *folder = context().insert(new ListGroup(u"Home"_s, 1));
    context().insert(new TaskList(u"Chores"_s, u"35C759"_s, u"house"_s, 2, false))->setGroup(folder);
    context().insert(new TaskList(u"Work"_s, u"E03131"_s, u"briefcase"_s, 5, false));
    context().insert(new SavedFilter(u"Alpha"_s));
    context().insert(new Tag(u"apple"_s));
    // The last field is compared for headers alone; in the other cases K::Smart merely fills the
    // place.
    struct Case {
        QString title;
        K kind;
        bool hasMenu;
        K adds;
    };
    const Case cases[] = {
        { u"Inbox"_s, K::Smart, false, K::Smart }, { u"Filters"_s, K::Header, false, K::Filter },
        { u"Alpha"_s, K::Filter, true, K::Smart }, { u"Lists"_s, K::Header, false, K::List },
        { u"Home"_s, K::Folder, true, K::Smart },  { u"Chores"_s, K::List, true, K::Smart },
        { u"Work"_s, K::List, true, K::Smart },    { u"Tags"_s, K::Header, false, K::Tag },
        { u"apple"_s, K::Tag, true, K::Smart },    { u"Trash"_s, K::Smart, false, K::Smart },
    };
    const SidebarModel &model = *m_controller.rows();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // Looked up anew for each case, and checked before use, since a missing title gives -1 and
        // the model would then answer with empty values that could pass for "no menu".
        const int at = rowTitled(c.title);
        ASSERT_GE(at, 0);
        const QModelIndex index = model.index(at);
        EXPECT_EQ(model.data(index, SidebarModel::KindRole).toInt(), int(c.kind));
        EXPECT_EQ(model.data(index, SidebarModel::HasMenuRole).toBool(), c.hasMenu);
        if (c.kind == K::Header) {
            EXPECT_EQ(model.data(index, SidebarModel::AddsRole).toInt(), int(c.adds));
        }
    }
}

TEST(SidebarModelTest, AListThatCannotBeSharedHasNoMenu)
{
    // Built by hand and given straight to a model, as the menu rule depends on the row's own kind
    // and canShare, not on the store or the controller.
    SidebarRow inbox;
    inbox.kind = SidebarRow::Kind::List;
    inbox.canShare = false;
    SidebarRow shareable = inbox;
    shareable.canShare = true;
    SidebarModel model;
    model.setRows({ inbox, shareable });

    EXPECT_FALSE(model.data(model.index(0), SidebarModel::HasMenuRole).toBool());
    EXPECT_TRUE(model.data(model.index(1), SidebarModel::HasMenuRole).toBool());
}

TEST(SidebarModelTest, TheShareEntrySaysWhetherItStartsOrStopsSharing)
{
    SidebarRow privateList;
    privateList.kind = SidebarRow::Kind::List;
    privateList.canShare = true;
    // Copied from the private row so that isShared is the one difference, and the two texts can
    // come from nothing else.
    SidebarRow sharedList = privateList;
    sharedList.isShared = true;
    SidebarModel model;
    model.setRows({ privateList, sharedList });

    EXPECT_EQ(model.data(model.index(0), SidebarModel::ShareTextRole).toString(), u"Share"_s);
    EXPECT_EQ(model.data(model.index(1), SidebarModel::ShareTextRole).toString(), u"Stop Sharing"_s);
}

TEST_F(SidebarControllerTest, AnEditAnnouncesOnlyTheRowsAndRolesItChanges)
{
    auto *work = context().insert(new TaskList(u"Work"_s, u"E03131"_s, u"briefcase"_s, 1, false));
    context().insert(new TaskList(u"Home"_s, u"35C759"_s, u"house"_s, 2, false));
    task(u"a"_s).in(work).build();
    // Both indexes are taken before the spy is attached, because rowTitled() rebuilds and its
    // signals would otherwise be counted. They stay valid afterwards, as a new task adds no row.
    const int workRow = rowTitled(u"Work"_s);
    const int allRow = rowTitled(u"All"_s);
    QSignalSpy announced(m_controller.rows(), &QAbstractItemModel::dataChanged);

    task(u"b"_s).in(work).build();
    (void)rows();

    // Only the two counts moved, with what a screen reader says of them: every other row, and
    // every other role, stays as it was.
    QMap<int, QList<int>> rolesByRow;
    for (const QList<QVariant> &signal : std::as_const(announced)) {
        // A signal may cover a range of rows. Each must cover exactly one here, or unchanged rows
        // between the two that changed would be announced along with them.
        const int first = signal.at(0).toModelIndex().row();
        ASSERT_EQ(first, signal.at(1).toModelIndex().row());
        rolesByRow[first] += signal.at(2).value<QList<int>>();
        // The model names a row's changed roles in no set order.
        std::ranges::sort(rolesByRow[first]);
    }
    // The roles were sorted by value, so this list must be in ascending order too. The new task is
    // in Work and has no due date, which leaves Work and All as the rows whose count goes up.
    const QList<int> countOnly { SidebarModel::CountRole, SidebarModel::SpokenDescriptionRole };
    EXPECT_EQ(rolesByRow, (QMap<int, QList<int>> { { allRow, countOnly }, { workRow, countOnly } }));

    announced.clear();
    m_controller.select(workRow);
    (void)rows();
    // Without this check the loop below would pass on no signals at all.
    EXPECT_FALSE(announced.isEmpty());
    for (const QList<QVariant> &signal : std::as_const(announced))
        EXPECT_EQ(signal.at(2).value<QList<int>>(), QList<int> { SidebarModel::SelectedRole });
}

TEST_F(SidebarControllerTest, FolderShowsItsStateAndNeverTheInbox)
{
    using K = SidebarRow::Kind;
    auto *empty = context().insert(new ListGroup(u"Empty"_s, 1));
    auto *home = context().insert(new ListGroup(u"Home"_s, 2));
    auto *inbox = context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, 0, true));
    auto *garden = context().insert(new TaskList(u"Garden"_s, u"35C759"_s, u"leaf"_s, 1, false));
    // The inbox is put in the folder on purpose: it must neither appear under Home nor add its
    // task to the folder's sum. That is why the closed Home counts 1, for "weed", and not 2.
    inbox->setGroup(home);
    garden->setGroup(home);
    task(u"weed"_s).in(garden).build();
    task(u"stray"_s).in(inbox).build();

    struct Case {
        bool open;
        QString symbol;
        QStringList lists; // the rows between the two folders' headers and the Tags header
    };
    const QList<Case> cases {
        { true,
          u"folder"_s,
          { row(K::Folder, u"Empty"_s), row(K::Hint, u"No lists"_s), row(K::Folder, u"Home"_s),
            row(K::List, u"Garden"_s, 1) } },
        { false, u"folder.fill"_s, { row(K::Folder, u"Empty"_s), row(K::Folder, u"Home"_s, 1) } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol.toStdString());
        empty->setIsExpanded(c.open);
        home->setIsExpanded(c.open);
        const QStringList all = rows();
        // Cuts out the rows after the Lists header and before the Tags header, so the smart lists
        // around them don't have to be spelled out in each case.
        const qsizetype first = all.indexOf(row(K::Header, u"Lists"_s)) + 1;
        EXPECT_EQ(all.mid(first, all.indexOf(row(K::Header, u"Tags"_s)) - first), c.lists);
        const QList<SidebarRow> &models = m_controller.rows()->rows();
        EXPECT_EQ(models[rowTitled(u"Home"_s)].symbol, c.symbol);
        // The hint exists only while the empty folder is open. When it is closed, rowTitled()
        // would give -1, which is no valid index into the list.
        if (c.open) {
            const SidebarRow &hint = models[rowTitled(u"No lists"_s)];
            EXPECT_EQ(hint.depth, 1);
            EXPECT_FALSE(hint.item);
        }
    }
}

TEST_F(SidebarControllerTest, SelectingARowSelectsItAndClearsTheTask)
{
    auto *list = context().insert(new TaskList(u"Work"_s));
    // Any id will do, as no task has to exist; it must merely be set, so that the check below can
    // see the selection clear it.
    m_state.setSelectedTaskID(QUuid::createUuid());
    m_controller.select(rowTitled(u"Work"_s));
    EXPECT_EQ(m_state.sidebarSelection(), SidebarItem::list(list->id()));
    EXPECT_FALSE(m_state.selectedTaskID());
    // The lookup rebuilds the column, so this reads the mark the new selection gives the row.
    EXPECT_TRUE(m_controller.rows()->rows()[rowTitled(u"Work"_s)].isSelected);

    // Headers and hints select nothing.
    m_controller.select(rowTitled(u"Tags"_s));
    EXPECT_EQ(m_state.sidebarSelection(), SidebarItem::list(list->id()));
}

TEST_F(SidebarControllerTest, ScopeBarWritesTheScopeAndThePartnerHintFollowsTheLink)
{
    // Indexes follow the order of the scope choices: 0 is Personal, 1 Shared and 2 All items,
    // which puts 7 out of range.
    m_controller.setScopeIndex(1);
    EXPECT_EQ(m_state.scope(), ViewScope::Shared);
    m_controller.rebuild();
    // The store holds no partner link, so the Shared scope has nobody to share with and the hint
    // shows.
    EXPECT_TRUE(m_controller.showsPartnerHint());
    m_controller.setScopeIndex(7); // out of range: ignored
    EXPECT_EQ(m_state.scope(), ViewScope::Shared);
    m_controller.openPartnerSettings();
    EXPECT_EQ(m_state.settingsTab(), u"privacy"_s);
    EXPECT_TRUE(m_state.settingsPresented());
}

TEST_F(SidebarControllerTest, TodayCarriesTheDayOfTheMonth)
{
    m_controller.rebuild();
    const QList<SidebarRow> &all = m_controller.rows()->rows();
    // The fixture's clock stands on the 11th. Rows other than Today carry 0, which means no day.
    EXPECT_EQ(all[rowTitled(u"Today"_s)].dayOfMonth, 11);
    EXPECT_EQ(all[rowTitled(u"Inbox"_s)].dayOfMonth, 0);

    // One minute past midnight is enough: the day is read from the clock at each rebuild, not kept
    // from the first.
    m_clock.set(m_calendar.at(2026, 3, 12, 0, 1));
    m_controller.rebuild();
    EXPECT_EQ(m_controller.rows()->rows()[rowTitled(u"Today"_s)].dayOfMonth, 12);
}

TEST_F(SidebarControllerTest, SharedSegmentShowsThePartnerOnlyWhileALinkIsActive)
{
    const QColor accent = m_theme.accentColor();
    const QColor red = QColor(u"#E03131"_s);
    struct Case {
        const char *name;
        QString status; // none: no link at all
        bool knownAccount;
        bool hasPartner;
        QColor dot;
    };
    // Two things are decided separately. An active status alone makes a partner; the colour also
    // needs the partner's account. The pending link has an account yet keeps the accent, and the
    // active link without one counts as a partner but falls back to the accent.
    const QList<Case> cases {
        { "no link", {}, false, false, accent },
        { "pending link", u"pending"_s, true, false, accent },
        { "active, account known", u"active"_s, true, true, red },
        { "active, account unknown", u"active"_s, false, true, accent },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case shares one store, so links and accounts of the case before must go first; an
        // active link left over would give the next case a partner.
        for (PartnerLink *link : context().fetch(FetchDescriptor<PartnerLink> {}).valueOr({}))
            context().remove(link);
        for (UserAccount *account : context().fetch(FetchDescriptor<UserAccount> {}).valueOr({}))
            context().remove(account);
        if (!c.status.isEmpty()) {
            auto *link = context().insert(new PartnerLink(u"sam@example.com"_s));
            link->setStatus(c.status);
            // The link finds its account by id, not by the address they share, so the id has to be
            // set for the partner's colour to be used.
            if (c.knownAccount) {
                auto *sam = context().insert(new UserAccount(u"sam@example.com"_s, u"Sam"_s, u"E03131"_s));
                link->setPartnerAccountID(sam->id());
            }
        }
        m_controller.rebuild();
        EXPECT_EQ(m_controller.hasPartner(), c.hasPartner);
        EXPECT_EQ(m_controller.partnerColor(), c.dot);
        const QVariantList scopes = m_controller.scopeChoices();
        ASSERT_EQ(scopes.size(), 3);
        QStringList names;
        for (const QVariant &scope : scopes)
            names.append(scope.value<MenuChoice>().accessibleName);
        // The connection is spoken as well as drawn: the name gains "connected" in the same cases
        // that show the dot.
        EXPECT_EQ(names,
                  (QStringList { u"Personal scope"_s, c.hasPartner ? u"Shared scope, connected"_s : u"Shared scope"_s,
                                 u"All items scope"_s }));
        // Only the Shared segment shows the partner's dot, in the partner's colour.
        EXPECT_EQ(scopes[1].value<MenuChoice>().color.alpha() > 0, c.hasPartner);
        if (c.hasPartner) {
            EXPECT_EQ(scopes[1].value<MenuChoice>().color, c.dot);
        }
        EXPECT_EQ(scopes[0].value<MenuChoice>().color.alpha(), 0);
    }
}

TEST_F(SidebarControllerTest, DeleteAsksFirstAndCancelKeepsTheRecord)
{
    auto *list = context().insert(new TaskList(u"Groceries"_s));
    task(u"milk"_s).in(list).build();
    m_controller.requestDelete(list);
    EXPECT_TRUE(m_controller.hasPendingDelete());
    EXPECT_EQ(m_controller.pendingDeleteTitle(), u"Delete List"_s);
    // The message opens with the list's name in curly quotes, so the user sees which record is
    // meant before confirming.
    EXPECT_TRUE(m_controller.pendingDeleteMessage().startsWith(u"“Groceries”"_s));
    m_controller.cancelDelete();
    EXPECT_FALSE(m_controller.hasPendingDelete());
    EXPECT_EQ(allTasks().size(), 1);

    m_controller.requestDelete(list);
    // Confirming takes the list's tasks with it, hence no tasks at all are left, "milk" included.
    m_controller.confirmDelete();
    EXPECT_FALSE(m_controller.hasPendingDelete());
    EXPECT_TRUE(allTasks().isEmpty());

    // A partner's list is left, not deleted, and the sheet says what that means for whom.
    auto *theirs = context().insert(new TaskList(u"Alice's household"_s));
    theirs->setIsShared(true);
    // This flag turns the question from deleting into leaving; a list of the user's own, as above,
    // is deleted.
    theirs->setReceivedFromPartner(true);
    TaskItem *washer = task(u"Buy a washer"_s).in(theirs).build();
    m_controller.requestDelete(theirs);
    EXPECT_EQ(m_controller.pendingDeleteTitle(), u"Leave List"_s);
    EXPECT_TRUE(m_controller.pendingDeleteMessage().contains(u"removed from your devices"_s));
    m_controller.confirmDelete();
    // Unlike "milk", a task in a list that is left survives and ends up in no list.
    EXPECT_EQ(allTasks(), QList<TaskItem *> { washer });
    EXPECT_EQ(washer->list(), nullptr);

    // A folder goes at once, its lists stay.
    auto *folder = context().insert(new ListGroup(u"F"_s, 1));
    auto *kept = context().insert(new TaskList(u"Kept"_s));
    kept->setGroup(folder);
    m_controller.requestDelete(folder);
    // No confirmDelete() follows for a folder: the request itself has already removed it, and its
    // list is merely taken out of the group.
    EXPECT_FALSE(m_controller.hasPendingDelete());
    EXPECT_EQ(kept->group(), nullptr);
}

TEST_F(SidebarControllerTest, TasksDropOnListAndTagRowsOnly)
{
    auto *list = context().insert(new TaskList(u"Target"_s));
    auto *tag = context().insert(new Tag(u"urgent"_s));
    TaskItem *dragged = task(u"dragged"_s).build();
    // A drag carries its tasks as text, so the id is written in the form dropTasks() reads back.
    const QString ids = UuidText::format(dragged->id());

    // A smart list is refused twice: acceptsDrop() says no beforehand, and dropTasks() returns
    // false even if it is called anyway.
    EXPECT_FALSE(m_controller.acceptsDrop(rowTitled(u"Today"_s)));
    EXPECT_FALSE(m_controller.dropTasks(rowTitled(u"Today"_s), ids));
    EXPECT_TRUE(m_controller.dropTasks(rowTitled(u"Target"_s), ids));
    EXPECT_EQ(dragged->list(), list);
    // Dropping on a tag adds the tag, where dropping on a list moved the task into it.
    EXPECT_TRUE(m_controller.dropTasks(rowTitled(u"urgent"_s), ids));
    EXPECT_EQ(dragged->tags(), QList<Tag *> { tag });
}

TEST_F(SidebarControllerTest, TheKeysWalkTheRowsThatOpenAndReturnOpensTheCurrentOne)
{
    auto *folder = context().insert(new ListGroup(u"Home"_s, 1));
    folder->setIsExpanded(false);
    auto *work = context().insert(new TaskList(u"Work"_s, u"E03131"_s, u"briefcase"_s, 5, false));
    auto *tag = context().insert(new Tag(u"urgent"_s));
    m_state.setSidebarSelection(SidebarItem::inbox());
    m_controller.rebuild();
    // Until a key is pressed no row is current, even though Inbox is selected.
    ASSERT_EQ(m_controller.currentRow(), -1);

    // The keys start on the selection, then skip headers, hints and the divider.
    const std::pair<int, QString> steps[] = {
        { 0, u"Inbox"_s },     { 1, u"All"_s },   { 1, u"Home"_s },    { 1, u"Work"_s },   { 1, u"urgent"_s },
        { 1, u"Completed"_s }, { 5, u"Trash"_s }, { -2, u"urgent"_s }, { -9, u"Today"_s }, { -1, u"Today"_s },
    };
    // Each step goes on from the row the last one reached. From All, one step passes the Lists
    // header to Home; from Trash, -2 goes over Completed and the divider to urgent. Steps too long
    // for the column stop at its ends, so 5 from Completed gives Trash and -9 from urgent gives
    // Today.
    for (const auto &[step, title] : steps) {
        SCOPED_TRACE(title.toStdString());
        m_controller.moveCurrent(step);
        EXPECT_EQ(m_controller.currentRow(), rowTitled(title));
    }

    // Return opens a list and folds a folder open; the current row stays on its entry.
    m_controller.moveCurrent(5);
    // Five steps from Today pass Next 7 Days, Inbox, All and Home to reach Work; the closed folder
    // adds no rows between.
    ASSERT_EQ(m_controller.currentRow(), rowTitled(u"Work"_s));
    m_controller.activate(m_controller.currentRow());
    EXPECT_EQ(m_state.sidebarSelection(), SidebarItem::list(work->id()));
    m_controller.moveCurrent(-1);
    // Activating a folder flips its open state and leaves the selection to lists, tags and the
    // like.
    m_controller.activate(m_controller.currentRow());
    EXPECT_TRUE(folder->isExpanded());
    auto *garden = context().insert(new TaskList(u"Garden"_s, u"35C759"_s, u"leaf"_s, 1, false));
    garden->setGroup(folder);
    // The lookup also rebuilds, so Garden has its row under the open folder before the next move
    // steps down to it.
    EXPECT_EQ(m_controller.currentRow(), rowTitled(u"Home"_s));
    m_controller.moveCurrent(1);
    EXPECT_EQ(m_controller.currentRow(), rowTitled(u"Garden"_s));
    // Any row can be activated by its index, not just the current one, as a click would do.
    m_controller.activate(rowTitled(u"urgent"_s));
    EXPECT_EQ(m_state.sidebarSelection(), SidebarItem::tag(tag->id()));
}
