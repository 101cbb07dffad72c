/*
 * Turns the stored lists, folders, filters and tags, their counts and the selection into one flat
 * list of rows, and carries the user's commands on those rows back to the store. Published
 * changes, the selection, the scope and the theme start a timer, and buildRows then makes all the
 * rows anew. The selected entry lives in AppState; the keyboard's current row is separate and is
 * remembered by key, so it survives a rebuild. Most edits go to SidebarOperations, and deleting a
 * list, tag or filter takes a request followed by a confirmation.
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
#include "core/services/shell/localaccount.h"
#include "core/services/sidebar/sidebaroperations.h"
#include "core/services/tasks/tagorder.h"
#include "core/services/tasks/taskdragpayload.h"
#include "core/support/colorhex.h"
#include "core/support/theme/pickerpalette.h"
#include "core/support/theme/spokennames.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

#include <QCollator>

using namespace Qt::StringLiterals;

namespace {
// A failed fetch gives an empty list, so buildRows treats it like a store without such records.
template<typename T> QList<T *> fetchAll(ModelContext &context)
{
    return context.fetch(FetchDescriptor<T> {}).valueOr({});
}

// Whether the list, tag or filter an item names is still there; a smart list always is.
bool stillExists(const SidebarItem &item, ModelContext &context)
{
    // A list, tag or filter item that carries no record ID counts as gone.
    const std::optional<QUuid> id = item.recordID();
    switch (item.kind()) {
    case SidebarItem::Kind::List:
        return id && context.find<TaskList>(*id);
    case SidebarItem::Kind::Tag:
        return id && context.find<Tag>(*id);
    case SidebarItem::Kind::Filter:
        return id && context.find<SavedFilter>(*id);
    default:
        return true;
    }
}

// Records that compare equal keep the order in which they were fetched.
template<typename T> void sortStably(QList<T *> &records, auto less)
{
    std::stable_sort(records.begin(), records.end(), less);
}

QString keyOf(const PersistentModel &record)
{
    return UuidText::format(record.id());
}

SidebarRow rowOf(SidebarRow::Kind kind, const QString &key, const QString &title, const QString &symbol = {},
                 const QColor &tint = {}, int count = 0)
{
    SidebarRow row;
    row.kind = kind;
    row.key = key;
    row.title = title;
    row.symbol = symbol;
    row.tint = tint;
    row.count = count;
    return row;
}

// A row that selects an item when clicked.
SidebarRow selectableRow(SidebarRow::Kind kind, const SidebarItem &item, const SidebarItem &selection,
                         const QString &title, const QString &symbol, const QColor &tint, int count)
{
    // The item's ID serves as the row's key, which lets currentRow find the same entry again after
    // a rebuild has moved it.
    SidebarRow row = rowOf(kind, item.id(), title, symbol, tint, count);
    // Rows made by rowOf alone have no item; select and opens rely on that to tell entries from
    // headers, hints and dividers.
    row.item = item;
    row.isSelected = item == selection;
    return row;
}
} // namespace

SidebarController::SidebarController(ModelContext &context, AppState &appState, ThemeManager &theme, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_appState(appState)
    , m_theme(theme)
    , m_listDraft(SidebarEditorDraft::Kind::List, u"4772FA"_s, u"list.bullet"_s)
    , m_tagDraft(SidebarEditorDraft::Kind::Tag, u"35C759"_s, {})
    , m_counts(context)
{
    // A single shot with no delay fires once control is back in the event loop, so several changes
    // in a row, such as a new accent together with a new palette, cost one rebuild.
    m_rebuild.setSingleShot(true);
    m_rebuild.setInterval(0);
    connect(&m_rebuild, &QTimer::timeout, this, &SidebarController::buildRows);
    connect(&context, &ModelContext::changesPublished, this, [this](const ModelChanges &changes) {
        // The counts take in every published change at once, before the delayed buildRows reads
        // them.
        m_counts.follow(changes);
        // The flag adds up over publications: several can arrive before one rebuild, and a plain
        // assignment would let a later change without tags erase an earlier one with them.
        m_tagsChanged = m_tagsChanged || changes.touches(Tag::staticEntityType());
        scheduleRebuild();
    });
    connect(&appState, &AppState::sidebarSelectionChanged, this, &SidebarController::scheduleRebuild);
    connect(&appState, &AppState::scopeChanged, this, &SidebarController::scheduleRebuild);
    // Passed on as soon as the scope changes, while the rows wait for the timer.
    connect(&appState, &AppState::scopeChanged, this, &SidebarController::scopeChanged);
    connect(&theme, &ThemeManager::accentIDChanged, this, &SidebarController::scheduleRebuild);
    connect(&theme, &ThemeManager::paletteChanged, this, &SidebarController::scheduleRebuild);
    // Built directly, so the rows are there when the constructor returns and not only after the
    // first turn of the event loop.
    buildRows();
}

int SidebarController::scopeIndex() const
{
    return int(m_appState.scope());
}

void SidebarController::setScopeIndex(int index)
{
    // An index out of range leaves the scope as it is. scopeIndex reports the enum's value while
    // this looks up a position, so ViewScopes::all has to keep the order of the enum.
    if (index >= 0 && index < int(ViewScopes::all.size()))
        m_appState.setScope(ViewScopes::all[index]);
}

QVariantList SidebarController::scopeChoices() const
{
    const QColor none(Qt::transparent);
    // The values 0, 1 and 2 are the indexes setScopeIndex takes. The Shared entry also depends on
    // m_hasPartner and m_partnerColor, which is why buildRows compares these choices before and
    // after it updates them.
    return MenuChoice::list(
        { MenuChoice(tr("Personal"), 0)
              .withSymbol(u"person"_s)
              .withToolTip(tr("Show only your private items"))
              .withColor(none)
              .withAccessibleName(tr("Personal scope")),
          MenuChoice(tr("Shared"), 1)
              .withSymbol(u"person.2"_s)
              .withToolTip(tr("Show items you share with others"))
              .withColor(m_hasPartner ? m_partnerColor : none)
              .withAccessibleName(m_hasPartner ? tr("Shared scope, connected") : tr("Shared scope")),
          MenuChoice(tr("All"), 2)
              .withSymbol(u"circle.grid.2x1"_s)
              .withToolTip(tr("Show everything"))
              .withColor(none)
              .withAccessibleName(tr("All items scope")) });
}

QVariantList SidebarController::folderChoices() const
{
    // "None" carries a null object, which moveList and saveList pass on as no folder.
    QList<MenuChoice> choices { MenuChoice(tr("None"), QVariant::fromValue<QObject *>(nullptr)) };
    // The guarded pointers turn null when a folder is destroyed after the last build, and such
    // folders are skipped. The divider goes before the first folder only, when "None" is the
    // single choice so far.
    for (const QPointer<QObject> &group : m_groups) {
        if (auto *folder = qobject_cast<ListGroup *>(group.data()))
            choices.append(MenuChoice(folder->name(), QVariant::fromValue<QObject *>(folder))
                               .withDividerBefore(choices.size() == 1));
    }
    return MenuChoice::list(choices);
}

QStringList SidebarController::palette()
{
    return PickerPalette::all();
}

QString SidebarController::colorName(const QString &hex)
{
    return SpokenNames::color(hex);
}

QStringList SidebarController::listIcons()
{
    return { u"list.bullet"_s, u"folder"_s,        u"briefcase"_s,      u"house"_s,      u"cart"_s,
             u"book"_s,        u"graduationcap"_s, u"heart"_s,          u"star"_s,       u"airplane"_s,
             u"dumbbell"_s,    u"fork.knife"_s,    u"gamecontroller"_s, u"music.note"_s, u"leaf"_s,
             u"creditcard"_s,  u"gift"_s,          u"hammer"_s,         u"lightbulb"_s,  u"person.2"_s };
}

void SidebarController::scheduleRebuild()
{
    m_rebuild.start();
}

void SidebarController::rebuild()
{
    // The counts follow published changes only.
    m_context.publishChanges();
    buildRows();
}

void SidebarController::buildRows()
{
    // This pass covers whatever was scheduled, including a rebuild that rebuild() itself caused by
    // publishing, so the rows are not built a second time for the same change.
    m_rebuild.stop();
    // A selected list, tag or filter that went another way than a deletion here (Delete
    // Everything, a sync) gives way to Today as a deletion here does.
    if (!stillExists(m_appState.sidebarSelection(), m_context)) {
        m_appState.setSidebarSelection(SidebarItem::today());
        m_appState.setSelectedTaskID(std::nullopt);
        // Changing the selection has started the timer again through the constructor's connection.
        // The code below already reads the new selection, so that extra rebuild is dropped.
        m_rebuild.stop();
    }
    const QList<SavedFilter *> filters = fetchAll<SavedFilter>(m_context);
    // The scope changes the numbers, not the rows: lists, folders, filters and tags are fetched
    // without regard to it.
    const SidebarCounts &counts = m_counts.counts(m_appState.scope());
    // Read after the fallback above, so that Today's row is the one marked selected when the old
    // entry has gone.
    const SidebarItem selection = m_appState.sidebarSelection();
    const QColor accent = m_theme.accentColor();
    const QColor secondary = m_theme.secondaryTextColor();
    QList<SidebarRow> rows;

    const auto smart = [&](const SidebarItem &item, const QString &title, const QString &symbol, const QColor &tint,
                           int count, bool small) {
        SidebarRow row = selectableRow(SidebarRow::Kind::Smart, item, selection, title, symbol, tint, count);
        row.isSmall = small;
        rows.append(row);
    };
    // The key is made from the title, so two headers with the same title would share a key.
    const auto header = [&](const QString &title, const QString &addHelp, SidebarRow::Kind adds) {
        SidebarRow row = rowOf(SidebarRow::Kind::Header, u"header-"_s + title, title);
        row.addHelp = addHelp;
        row.adds = adds;
        rows.append(row);
    };
    const auto hint = [&](const QString &text) { rows.append(rowOf(SidebarRow::Kind::Hint, u"hint-"_s + text, text)); };
    const auto listRow = [&](TaskList *list, int depth) {
        const SidebarItem item = SidebarItem::list(list->id());
        SidebarRow row = selectableRow(SidebarRow::Kind::List, item, selection, list->name(), list->icon(),
                                       ColorHex::color(list->colorHex()), counts.lists.value(list->id()));
        row.isShared = list->isShared();
        row.canShare = !list->isInbox();
        row.isPartners = list->receivedFromPartner();
        row.depth = depth;
        row.record = list;
        rows.append(row);
    };

    smart(SidebarItem::today(), tr("Today"), u"calendar"_s, accent, counts.today, false);
    // Relies on Today's row being the last one appended, so it has to stay directly after that
    // call.
    rows.last().dayOfMonth = Calendar::current().dateOf(Clock::now()).day();
    smart(SidebarItem::next7Days(), tr("Next 7 Days"), u"calendar.badge.clock"_s, ColorHex::color(u"F5A623"_s),
          counts.next7, false);
    smart(SidebarItem::inbox(), tr("Inbox"), u"tray"_s, accent, counts.inbox, false);
    smart(SidebarItem::all(), tr("All"), u"tray.2"_s, secondary, counts.all, false);

    QList<SavedFilter *> sortedFilters = filters;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sort order decides first, and the name, compared by locale without regard to case, breaks
    // ties: "beta" (1), "Zoo" (0) and "Alpha" (1) come out as Zoo, Alpha, beta.
    sortStably(sortedFilters, [&collator](const SavedFilter *a, const SavedFilter *b) {
        if (a->sortOrder() != b->sortOrder())
            return a->sortOrder() < b->sortOrder();
        return collator.compare(a->name(), b->name()) < 0;
    });
    // Without filters the whole section is left out, header included, whereas Lists and Tags keep
    // their header and show a hint.
    if (!sortedFilters.isEmpty()) {
        header(tr("Filters"), {}, SidebarRow::Kind::Filter);
        for (SavedFilter *filter : std::as_const(sortedFilters)) {
            const SidebarItem item = SidebarItem::filter(filter->id());
            SidebarRow row = selectableRow(SidebarRow::Kind::Filter, item, selection, filter->name(), filter->icon(),
                                           ColorHex::color(filter->colorHex()), counts.filters.value(filter->id()));
            row.record = filter;
            rows.append(row);
        }
    }

    // Folders come first, each followed by its own lists when it is open, and then the lists that
    // have no folder.
    header(tr("Lists"), tr("Add List"), SidebarRow::Kind::List);
    QList<ListGroup *> groups = fetchAll<ListGroup>(m_context);
    sortStably(groups, [](const ListGroup *a, const ListGroup *b) { return a->sortOrder() < b->sortOrder(); });
    const auto bySortOrder = [](const TaskList *a, const TaskList *b) { return a->sortOrder() < b->sortOrder(); };
    // Refilled in sorted order, because folderChoices builds its menu from this list and so
    // matches the sidebar.
    m_groups.clear();
    for (ListGroup *group : std::as_const(groups)) {
        m_groups.append(group);
        // The Inbox shows only as its smart row, so a folder neither lists nor counts it.
        QList<TaskList *> lists = group->lists();
        lists.removeIf([](const TaskList *list) { return list->isInbox(); });
        sortStably(lists, bySortOrder);
        int sum = 0;
        for (const TaskList *list : std::as_const(lists))
            sum += counts.lists.value(list->id());
        // A closed folder shows the sum of its lists, 7 for lists with 3 and 4, since their rows
        // are hidden. An open one passes 0 and leaves the numbers to the rows below it.
        SidebarRow row =
            rowOf(SidebarRow::Kind::Folder, keyOf(*group), group->name(),
                  group->isExpanded() ? u"folder"_s : u"folder.fill"_s, secondary, group->isExpanded() ? 0 : sum);
        row.isExpanded = group->isExpanded();
        row.record = group;
        rows.append(row);
        if (group->isExpanded()) {
            for (TaskList *list : std::as_const(lists))
                listRow(list, 1);
            if (lists.isEmpty()) {
                // The key contains the folder's own key, because several open folders can be empty
                // at once and the hint helper, which makes its key from the text, would give them
                // all the same one.
                SidebarRow empty = rowOf(SidebarRow::Kind::Hint, u"empty-"_s + keyOf(*group), tr("No lists"));
                empty.depth = 1;
                rows.append(empty);
            }
        }
    }
    QList<TaskList *> ungrouped;
    for (TaskList *list : fetchAll<TaskList>(m_context)) {
        if (!list->isInbox() && !list->group())
            ungrouped.append(list);
    }
    sortStably(ungrouped, bySortOrder);
    for (TaskList *list : std::as_const(ungrouped))
        listRow(list, 0);
    // A folder counts as content even when it is empty, so this hint needs both no folders and no
    // loose lists.
    if (groups.isEmpty() && ungrouped.isEmpty())
        hint(tr("No lists yet"));

    header(tr("Tags"), tr("Add Tag"), SidebarRow::Kind::Tag);
    // Tags are sorted again only when needed. A rename leaves the same pointers in the fetched
    // list, so only m_tagsChanged can tell of it; the comparison catches tags that were added or
    // removed without a publication having arrived yet.
    if (QList<Tag *> fetched = fetchAll<Tag>(m_context); m_tagsChanged || fetched != m_fetchedTags) {
        // Sorting has to come before the next line, which moves the fetched list away.
        m_sortedTags = TagOrder::byName(fetched);
        m_fetchedTags = std::move(fetched);
        m_tagsChanged = false;
    }
    const QList<Tag *> &tags = m_sortedTags;
    for (Tag *tag : tags) {
        const SidebarItem item = SidebarItem::tag(tag->id());
        SidebarRow row = selectableRow(SidebarRow::Kind::Tag, item, selection, tag->name(), u"number"_s,
                                       ColorHex::color(tag->colorHex()), counts.tags.value(tag->id()));
        row.record = tag;
        rows.append(row);
    }
    if (tags.isEmpty())
        hint(tr("No tags yet"));

    rows.append(rowOf(SidebarRow::Kind::Divider, u"divider"_s, {}));
    smart(SidebarItem::completed(), tr("Completed"), u"checkmark.circle"_s, ColorHex::color(u"35C759"_s),
          counts.completed, true);
    smart(SidebarItem::trash(), tr("Trash"), u"trash"_s, secondary, counts.trash, true);

    // The partner hint shows in the shared scope until a link is active.
    const QList<PartnerLink *> links = fetchAll<PartnerLink>(m_context);
    const auto active = std::find_if(links.cbegin(), links.cend(),
                                     [](const PartnerLink *link) { return link->status() == u"active"_s; });
    // Taken before the partner fields change, as scopeChoices reads them and the old state could
    // not be recovered afterwards.
    const QVariantList scopesBefore = scopeChoices();
    m_hasPartner = active != links.cend();
    m_showsPartnerHint = m_appState.scope() == ViewScope::Shared && !m_hasPartner;
    // The name starts empty and the colour as the accent, and both stay so when there is no active
    // link or no account to go with it.
    m_partnerName.clear();
    m_partnerColor = accent;
    if (m_hasPartner) {
        const QList<UserAccount *> accounts = fetchAll<UserAccount>(m_context);
        const std::optional<QUuid> partnerID = (*active)->partnerAccountID();
        auto partner = std::find_if(accounts.cbegin(), accounts.cend(), [&](const UserAccount *account) {
            return partnerID && account->id() == *partnerID;
        });
        // When the link names no account, or one that is not in the store, the first account that
        // is not the user's own stands in.
        if (partner == accounts.cend())
            partner = std::find_if(accounts.cbegin(), accounts.cend(),
                                   [](const UserAccount *account) { return !account->isMe(); });
        if (partner != accounts.cend()) {
            m_partnerName = (*partner)->displayName();
            m_partnerColor = ColorHex::color((*partner)->colorHex());
        }
    }
    // The rows and partner fields are in place before the signals go out, so a handler that calls
    // back in here reads the new state.
    m_rows.setRows(rows);
    Q_EMIT rowsRebuilt();
    if (scopeChoices() != scopesBefore)
        Q_EMIT scopeChoicesChanged();
    // Sent on every build, since the same key can now sit elsewhere: with the current list at row
    // 6, adding the first filter puts a header and a row above it and moves it to 8.
    Q_EMIT currentRowChanged();
}

const SidebarRow *SidebarController::rowAt(int row) const
{
    const QList<SidebarRow> &rows = m_rows.rows();
    // Null for an index out of range. The pointer leads into the current row list, so it must not
    // be kept across a rebuild.
    return row >= 0 && row < rows.size() ? &rows.at(row) : nullptr;
}

void SidebarController::select(int row)
{
    const SidebarRow *selected = rowAt(row);
    // Folders, headers, hints and dividers carry no item, so choosing them changes nothing.
    if (!selected || !selected->item)
        return;
    m_appState.setSidebarSelection(*selected->item);
    // Clears the selected task on each choice, also when the entry was already selected.
    m_appState.setSelectedTaskID(std::nullopt);
}

bool SidebarController::opens(const SidebarRow &row)
{
    // Defines where the keyboard can stop: entries with an item, and folders that still have their
    // record. moveCurrent passes over the rest.
    return row.item.has_value() || (row.kind == SidebarRow::Kind::Folder && row.record);
}

int SidebarController::currentRow() const
{
    // The index is looked up from the key on each call. It is -1 both before the keyboard has been
    // used and when the remembered row has gone, for instance a list inside a folder that was
    // closed.
    if (m_currentKey.isEmpty())
        return -1;
    const QList<SidebarRow> &rows = m_rows.rows();
    const auto current =
        std::find_if(rows.cbegin(), rows.cend(), [this](const SidebarRow &row) { return row.key == m_currentKey; });
    return current == rows.cend() ? -1 : int(current - rows.cbegin());
}

void SidebarController::activate(int row)
{
    const SidebarRow *target = rowAt(row);
    if (!target)
        return;
    // A folder has no item to select, so it opens or closes instead. Other rows go to select,
    // which ignores those without an item.
    if (target->kind == SidebarRow::Kind::Folder)
        toggleExpanded(target->record);
    else
        select(row);
}

void SidebarController::moveCurrent(int step)
{
    const QList<SidebarRow> &rows = m_rows.rows();
    int to = currentRow();
    // With no current row the step only places the keyboard, whatever its size or direction.
    if (to < 0) {
        // The keys start on the selected entry, or on the first row that opens.
        const auto selected = std::find_if(rows.cbegin(), rows.cend(),
                                           [](const SidebarRow &row) { return row.isSelected && opens(row); });
        const auto first = selected != rows.cend() ? selected : std::find_if(rows.cbegin(), rows.cend(), &opens);
        to = first != rows.cend() ? int(first - rows.cbegin()) : -1;
    } else {
        // The step counts rows that open, not positions: without filters, a step of 1 from All
        // (row 3) passes the Lists header (4) and lands on the first list or folder (5). As `to`
        // changes only on such rows, a step too large for the list ends on the last one reached.
        const int direction = step < 0 ? -1 : 1;
        for (int row = to + direction, left = std::abs(step); left > 0 && row >= 0 && row < rows.size();
             row += direction) {
            if (opens(rows.at(row))) {
                to = row;
                --left;
            }
        }
    }
    // Nothing is signalled when no row opens, when the step is 0 or when the keyboard is already
    // at the end.
    if (to < 0 || rows.at(to).key == m_currentKey)
        return;
    m_currentKey = rows.at(to).key;
    Q_EMIT currentRowChanged();
}

void SidebarController::toggleExpanded(QObject *group)
{
    if (auto *folder = qobject_cast<ListGroup *>(group)) {
        // Whether a folder is open is part of its record and is saved with it. The row itself
        // changes only with a later rebuild.
        folder->setIsExpanded(!folder->isExpanded());
        (void)m_context.save();
    }
}

void SidebarController::toggleShare(QObject *list)
{
    if (auto *taskList = qobject_cast<TaskList *>(list))
        SidebarOperations::toggleShare(*taskList, m_context);
}

void SidebarController::moveList(QObject *list, QObject *group)
{
    // A null group, the value "None" carries, stays null through the cast and is passed on as
    // such.
    if (auto *taskList = qobject_cast<TaskList *>(list))
        SidebarOperations::moveList(*taskList, qobject_cast<ListGroup *>(group), m_context);
}

QObject *SidebarController::addGroup()
{
    return SidebarOperations::addGroup(m_context);
}

bool SidebarController::renameGroup(QObject *group, const QString &name)
{
    auto *folder = qobject_cast<ListGroup *>(group);
    // False both for an object that is not a folder and when the operation turns the name down.
    return folder && SidebarOperations::renameGroup(*folder, name, m_context);
}

bool SidebarController::isValidName(const QString &name) const
{
    return SidebarOperations::validName(name).has_value();
}

bool SidebarController::saveList(QObject *list, const QString &name, const QString &colorHex, const QString &icon,
                                 QObject *group)
{
    // An object that is null or of another type reaches the operation as null, for the list and
    // the folder alike. The sort order is worked out on each call, also when an existing list is
    // given.
    return SidebarOperations::saveList(qobject_cast<TaskList *>(list),
                                       { name, colorHex, icon, qobject_cast<ListGroup *>(group) },
                                       SidebarOperations::nextListSortOrder(m_context), m_context);
}

bool SidebarController::saveTag(QObject *tag, const QString &name, const QString &colorHex)
{
    return SidebarOperations::saveTag(qobject_cast<Tag *>(tag), name, colorHex, m_context);
}

void SidebarController::requestDelete(QObject *record)
{
    // A folder is deleted at once, without the confirmation the other kinds wait for.
    if (auto *group = qobject_cast<ListGroup *>(record)) {
        SidebarOperations::deleteGroup(*group, m_context);
        return;
    }
    auto *model = qobject_cast<PersistentModel *>(record);
    // Any other object is ignored and leaves an earlier request in place. The title, message and
    // confirmation therefore need to handle just these three types.
    if (!qobject_cast<TaskList *>(model) && !qobject_cast<Tag *>(model) && !qobject_cast<SavedFilter *>(model))
        return;
    m_pendingDelete = model;
    Q_EMIT pendingDeleteChanged();
}

QString SidebarController::pendingDeleteTitle() const
{
    // Uses the same test as confirmDelete, so the wording matches what confirming does: a list
    // received from the partner is left, not deleted.
    if (auto *list = qobject_cast<TaskList *>(m_pendingDelete))
        return list->receivedFromPartner() ? tr("Leave List") : tr("Delete List");
    if (qobject_cast<Tag *>(m_pendingDelete))
        return tr("Delete Tag");
    if (qobject_cast<SavedFilter *>(m_pendingDelete))
        return tr("Delete Filter");
    return {};
}

QString SidebarController::pendingDeleteMessage() const
{
    if (auto *list = qobject_cast<TaskList *>(m_pendingDelete))
        return SidebarOperations::deleteListMessage(*list);
    if (auto *tag = qobject_cast<Tag *>(m_pendingDelete))
        return SidebarOperations::deleteTagMessage(*tag);
    if (auto *filter = qobject_cast<SavedFilter *>(m_pendingDelete))
        return SidebarOperations::deleteFilterMessage(*filter);
    // Empty when no deletion is pending, like the title.
    return {};
}

void SidebarController::confirmDelete()
{
    // The request is cleared before the operation runs, so code that the operation triggers no
    // longer finds it pending. The local guarded pointer turns null if the record is destroyed.
    const QPointer<PersistentModel> record = std::exchange(m_pendingDelete, nullptr);
    // `list` stays in scope for the else branches, so the next one handles the lists that did not
    // come from the partner. With nothing pending no branch runs and only the signal is sent.
    if (auto *list = qobject_cast<TaskList *>(record); list && list->receivedFromPartner())
        SidebarOperations::leaveList(*list, m_appState, m_context);
    else if (list)
        SidebarOperations::deleteList(*list, m_appState, m_context);
    else if (auto *tag = qobject_cast<Tag *>(record))
        SidebarOperations::deleteTag(*tag, m_appState, m_context);
    else if (auto *filter = qobject_cast<SavedFilter *>(record))
        SidebarOperations::deleteFilter(*filter, m_appState, m_context);
    Q_EMIT pendingDeleteChanged();
}

void SidebarController::cancelDelete()
{
    m_pendingDelete = nullptr;
    Q_EMIT pendingDeleteChanged();
}

void SidebarController::openPartnerSettings()
{
    // The text has to be the raw value of a tab in SettingsTabs, as an unknown one would show
    // General. The tab is set before the sheet is presented, so it opens on the right one.
    m_appState.setSettingsTab(u"privacy"_s);
    m_appState.setSettingsPresented(true);
}

bool SidebarController::acceptsDrop(int row) const
{
    const SidebarRow *target = rowAt(row);
    // Smart rows refuse drops, the Inbox among them, and so do folders and filters.
    return target && (target->kind == SidebarRow::Kind::List || target->kind == SidebarRow::Kind::Tag)
        && target->record;
}

bool SidebarController::dropTasks(int row, const QString &payload)
{
    // Checked again at the drop itself, because the rows may have been rebuilt since the drag
    // passed over this one.
    if (!acceptsDrop(row))
        return false;
    const QList<TaskItem *> tasks = TaskDragPayload::decode(payload, m_context);
    QObject *record = rowAt(row)->record;
    // The drop counts as taken only when the operation returns more than 0; a payload that leads
    // to no change reports false.
    if (auto *list = qobject_cast<TaskList *>(record))
        return SidebarOperations::moveTasks(tasks, *list, m_context) > 0;
    if (auto *tag = qobject_cast<Tag *>(record))
        return SidebarOperations::tagTasks(tasks, *tag, m_context) > 0;
    return false;
}
