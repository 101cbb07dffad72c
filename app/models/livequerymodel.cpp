/*
 * Keeps the rows a view shows in order and turns each change into row signals (remove, move,
 * insert, data changed), or into one reset when that costs less. The rows come either from a query
 * over a context, whose published changes arrive in apply(), or, for a computed model, from the
 * caller through setRows() and the single-row methods. Both ways sort the changes into leaving,
 * displaced and entering rows and pass them to update(), which handles them in that order.
 * m_members holds the keys of m_rows and has to change together with it. During setRows(),
 * m_ranks, m_head and m_tail make the same helpers follow the caller's order within the span that
 * differs.
 */
#include "app/models/livequerymodel.h"

#include "platform/store/modelcontext.h"

#include <QMetaProperty>
#include <algorithm>
#include <numeric>

namespace {
// Above this many rows times changed rows, one reset costs views less than the row signals.
constexpr qint64 resetThreshold = 20'000'000;
// Up to this many displaced rows are placed one by one; beyond, the rows to move are found first.
constexpr qsizetype fewDisplaced = 32;
// Up to this many rows are looked up by scanning the rows once each.
constexpr qsizetype fewLookups = 16;

// Equals ListRow::key() for a row of a record, so it can be looked up in m_members. The record is
// not read, only its address is taken.
[[nodiscard]] ListRowKey keyOf(const PersistentModel *record)
{
    return { record, {} };
}

// The roles in which two versions of a row differ: a header's count, a row's depth. A row of
// another record differs in every role (an empty list names them all).
[[nodiscard]] QList<int> rolesDiffering(const ListRow &a, const ListRow &b)
{
    if (a.record != b.record)
        return {};
    // The record is the same from here on, or both rows are headers with none, so IsHeaderRole
    // cannot differ and is not compared.
    QList<int> roles;
    const auto note = [&roles](bool differs, int role) {
        if (differs)
            roles.append(role);
    };
    note(a.sectionID != b.sectionID, LiveQueryModel::SectionIDRole);
    note(a.sectionTitle() != b.sectionTitle(), LiveQueryModel::SectionTitleRole);
    note(a.sectionTint() != b.sectionTint(), LiveQueryModel::SectionTintRole);
    note(a.sectionCount() != b.sectionCount(), LiveQueryModel::SectionCountRole);
    note(a.collapsed() != b.collapsed(), LiveQueryModel::CollapsedRole);
    note(a.depth != b.depth, LiveQueryModel::DepthRole);
    note(a.expanded != b.expanded, LiveQueryModel::ExpandedRole);
    return roles;
}

// Rows that share a key leave one entry, so the set can be smaller than the list.
[[nodiscard]] QSet<ListRowKey> keysOf(const QList<ListRow> &rows)
{
    QSet<ListRowKey> keys;
    keys.reserve(rows.size());
    for (const ListRow &row : rows)
        keys.insert(row.key());
    return keys;
}
} // namespace

// Delegates with no rows first, because evaluate() needs the context and the query in place.
LiveQueryModel::LiveQueryModel(ModelContext &context, LiveQuery query, QObject *parent)
    : LiveQueryModel(context, std::move(query), {}, parent)
{
    m_rows = evaluate();
    m_members = keysOf(m_rows);
}

// Takes rows already worked out for this query. They must match it and be in its order: nothing
// here sorts them, and later changes are placed among them by binary search. m_members is built
// from m_rows, so m_rows has to be the member declared earlier.
LiveQueryModel::LiveQueryModel(ModelContext &context, LiveQuery query, QList<ListRow> answer, QObject *parent)
    : QAbstractListModel(parent)
    , m_context(&context)
    , m_query(std::move(query))
    , m_rows(std::move(answer))
    , m_members(keysOf(m_rows))
{
    connect(&context, &ModelContext::changesPublished, this, &LiveQueryModel::apply);
    // The records die with their context: let go of them first.
    connect(&context, &QObject::destroyed, this, [this] {
        // Taken before the reset empties the rows, so that countChanged is sent only if there were
        // some.
        const int before = count();
        resetRows({});
        if (before != 0)
            Q_EMIT countChanged();
    });
}

// No context is connected, so the rows change only when the caller sets them.
LiveQueryModel::LiveQueryModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_computed(true)
{
}

// Replaces the rows by a reset, without comparing old and new. Roles already added stay as they
// are.
void LiveQueryModel::setQuery(LiveQuery query)
{
    Q_ASSERT_X(!m_computed, "LiveQueryModel::setQuery", "computed rows come from setRows()");
    const int before = count();
    m_query = std::move(query);
    resetRows(evaluate());
    if (count() != before)
        Q_EMIT countChanged();
}

// Finds the span that differs and lets update() bring it into the new order. For example, A B C D
// becoming A C B D keeps A and D as head and tail, ranks C 1 and B 2, and sends a single move of B
// below C.
void LiveQueryModel::setRows(QList<ListRow> rows)
{
    Q_ASSERT_X(m_computed, "LiveQueryModel::setRows", "a query's rows follow the query");
    const int before = count();
    // At least the difference in length leaves or enters; when even that calls for a reset, the
    // rows are not compared at all (a large view shown for the first time).
    if (tooMuchWork(qAbs(rows.size() - m_rows.size()))) {
        resetRows(std::move(rows));
        if (count() != before)
            Q_EMIT countChanged();
        return;
    }
    // The rows that stay at both ends keep their places: only the span between them is compared.
    const qsizetype shorter = std::min(m_rows.size(), rows.size());
    qsizetype head = 0;
    while (head < shorter && m_rows[head].isSameRow(rows[head]))
        ++head;
    // Bounded by what the head left over, so that the two ends cannot overlap: an unchanged list
    // of 5 rows would otherwise count 5 at each end and give a span of -5.
    qsizetype tail = 0;
    while (tail < shorter - head && m_rows[m_rows.size() - 1 - tail].isSameRow(rows[rows.size() - 1 - tail]))
        ++tail;
    // Each key of the new span with its index in the new list, which is the order less() follows
    // during the update. A key that occurs twice takes one entry, which the size check below
    // notices.
    QHash<ListRowKey, qsizetype> ranks;
    ranks.reserve(rows.size() - head - tail);
    for (qsizetype i = head; i < rows.size() - tail; ++i)
        ranks.insert(rows[i].key(), i);
    QList<ListRowKey> leaving;
    QList<ListRowKey> displaced;
    for (qsizetype i = head; i < m_rows.size() - tail; ++i) {
        const ListRowKey key = m_rows[i].key();
        (ranks.contains(key) ? displaced : leaving).append(key);
    }
    // Checked against all the old rows, not just the span, so a row that is already shown at
    // either end does not count as new.
    QList<ListRow> entering;
    for (qsizetype i = head; i < rows.size() - tail; ++i) {
        if (!m_members.contains(rows[i].key()))
            entering.append(rows[i]);
    }
    // A row shown twice has no single place to move to.
    const qsizetype changing = rows.size() - head - tail;
    // The first test fails when a key occurs twice in the new span, the second when a key of the
    // span is also shown outside it. From A B to A B A the head is 2 and one row is changing, yet
    // it is neither entering nor displaced: 1 - 0 is not 0, so the rows are reset.
    bool applied = ranks.size() == changing && changing - entering.size() == displaced.size();
    if (applied) {
        for (qsizetype i = 0; i < head; ++i)
            replace(i, rows[i]);
        // Counted from the end, because the lists may still differ in length at this point.
        for (qsizetype i = 1; i <= tail; ++i)
            replace(m_rows.size() - i, rows[rows.size() - i]);
        m_head = head;
        m_tail = tail;
        // Points at a local, so it has to be cleared again before this method returns.
        m_ranks = &ranks;
        applied = update(leaving, displaced, std::move(entering));
        m_ranks = nullptr;
        m_head = m_tail = 0;
    }
    // Each row of the span now stands at its new index, so the two lists can be compared place by
    // place for changed contents, such as a header's count.
    if (applied) {
        for (qsizetype i = head; i < m_rows.size() - tail; ++i)
            replace(i, rows[i]);
    } else {
        // Also right after an update that gave up halfway, with the leaving rows already removed:
        // the new list replaces whatever is there.
        resetRows(std::move(rows));
    }
    if (count() != before)
        Q_EMIT countChanged();
}

void LiveQueryModel::insertComputedRow(int row, ListRow next)
{
    Q_ASSERT_X(m_computed && !m_members.contains(next.key()), "LiveQueryModel::insertComputedRow", "a new row");
    beginInsertRows({}, row, row);
    // The key is read before next is moved into the list and left without its contents.
    m_members.insert(next.key());
    m_rows.insert(row, std::move(next));
    endInsertRows();
    Q_EMIT countChanged();
}

void LiveQueryModel::removeComputedRow(int row)
{
    Q_ASSERT(m_computed);
    beginRemoveRows({}, row, row);
    // The key has to be read while the row is still there.
    m_members.remove(m_rows[row].key());
    m_rows.remove(row);
    endRemoveRows();
    Q_EMIT countChanged();
}

void LiveQueryModel::moveComputedRow(int from, int to, const ListRow &next)
{
    Q_ASSERT_X(m_computed && m_rows[from].isSameRow(next), "LiveQueryModel::moveComputedRow", "the same row");
    if (from != to) {
        // Here `to` is the row's final index, while beginMoveRows() wants the row to insert
        // before, counted with the moving row still in its old place. Moving row 1 to 3 therefore
        // passes 4; moving it up to 0 passes 0.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        m_rows.move(from, to);
        endMoveRows();
    }
    replace(to, next);
}

// Changes what a row shows but not which row it is, so m_members stays valid.
void LiveQueryModel::setComputedRow(int row, const ListRow &next)
{
    Q_ASSERT_X(m_computed && m_rows[row].isSameRow(next), "LiveQueryModel::setComputedRow", "the same row");
    replace(row, next);
}

// Looks the property up by name once and reads it through the meta-object later. The property is
// also recorded as what the role depends on, so that an update to other properties does not
// announce this role.
int LiveQueryModel::addPropertyRole(const QByteArray &name, const char *property)
{
    Q_ASSERT_X(m_query.type(), "LiveQueryModel::addPropertyRole", "set the query first");
    const QMetaProperty metaProperty =
        m_query.type()->metaObject->property(m_query.type()->metaObject->indexOfProperty(property));
    Q_ASSERT_X(metaProperty.isValid(), "LiveQueryModel::addPropertyRole", property);
    return appendRole({ name,
                        [metaProperty](const PersistentModel &record) { return metaProperty.read(&record); },
                        { QByteArray(property) } });
}

int LiveQueryModel::appendRole(CustomRole role)
{
    // A role's number is its place in m_roles counted from FirstCustomRole: the third one added
    // gets FirstCustomRole + 2. data() and roleNames() count the same way, so the order must not
    // change.
    m_roles.push_back(std::move(role));
    return FirstCustomRole + int(m_roles.size()) - 1;
}

int LiveQueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LiveQueryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ListRow &row = m_rows[index.row()];
    if (role == ObjectRole)
        return QVariant::fromValue<QObject *>(row.record);
    // The record is read without a check, since a query's rows are rows of records.
    if (role == SectionRole)
        return m_query.hasSections() ? QVariant(m_query.section(*row.record)) : QVariant();
    if (m_computed) {
        switch (role) {
        case IsHeaderRole:
            return row.isHeader();
        case SectionIDRole:
            return row.sectionID;
        case SectionTitleRole:
            return row.sectionTitle();
        case SectionTintRole:
            return row.sectionTint();
        case SectionCountRole:
            return row.sectionCount();
        case CollapsedRole:
            return row.collapsed();
        case DepthRole:
            return row.depth;
        case ExpandedRole:
            return row.expanded;
        default:
            break;
        }
    }
    // Negative for a role below the custom ones, and past the end for one that was not added; both
    // give an empty value, as does a custom role on a header.
    const qsizetype custom = role - FirstCustomRole;
    if (!row.record || custom < 0 || size_t(custom) >= m_roles.size())
        return {};
    return m_roles[size_t(custom)].value(*row.record);
}

QHash<int, QByteArray> LiveQueryModel::roleNames() const
{
    QHash<int, QByteArray> names { { ObjectRole, "object" } };
    if (m_query.hasSections())
        names.insert(SectionRole, "section");
    if (m_computed) {
        names.insert(QHash<int, QByteArray> { { IsHeaderRole, "isHeader" },
                                              { SectionIDRole, "sectionId" },
                                              { SectionTitleRole, "sectionTitle" },
                                              { SectionTintRole, "sectionTint" },
                                              { SectionCountRole, "sectionCount" },
                                              { CollapsedRole, "collapsed" },
                                              { DepthRole, "depth" },
                                              { ExpandedRole, "expanded" } });
    }
    for (size_t r = 0; r < m_roles.size(); ++r)
        names.insert(FirstCustomRole + int(r), m_roles[r].name);
    return names;
}

// Headers are left out, so in a computed model a place in this list is not a row number.
QList<PersistentModel *> LiveQueryModel::records() const
{
    QList<PersistentModel *> records;
    records.reserve(m_rows.size());
    for (const ListRow &row : m_rows) {
        if (row.record)
            records.append(row.record);
    }
    return records;
}

int LiveQueryModel::rowOf(const PersistentModel *record) const
{
    // A null record would otherwise make the key of a header with an empty section ID.
    return record ? rowsOf({ keyOf(record) }).constFirst() : -1;
}

QList<ListRow> LiveQueryModel::evaluate() const
{
    if (!m_context || !m_query.type())
        return {};
    QList<ListRow> rows;
    for (PersistentModel *record : m_context->records(*m_query.type())) {
        if (m_query.matches(*record))
            rows.append(ListRow::of(record));
    }
    std::sort(rows.begin(), rows.end(), [this](const ListRow &a, const ListRow &b) { return less(a, b); });
    return rows;
}

// Sends no countChanged: callers compare the count before and after their whole change. m_members
// is rebuilt before endResetModel(), so whoever answers that signal finds both in step.
void LiveQueryModel::resetRows(QList<ListRow> rows)
{
    beginResetModel();
    // Taken over, not copied: a view of many rows would otherwise hold them twice.
    m_rows = std::move(rows);
    m_members = keysOf(m_rows);
    endResetModel();
}

// Sorts the published changes by what they mean for the rows. If the query depends on something
// that changed, any row may be affected and refresh() checks them all, even when no record of the
// query's own type was touched.
void LiveQueryModel::apply(const ModelChanges &changes)
{
    const EntityType *type = m_query.type();
    if (!type)
        return;
    if (m_query.dependsOnAny(changes)) {
        refresh();
        return;
    }
    if (!changes.touches(*type))
        return;

    const int before = count();
    QList<ListRowKey> leaving;
    QList<ListRowKey> displaced;
    QList<ListRow> entering;
    QList<ModelChanges::Update> staying;
    // Deleted records are matched by address alone; the query is not asked about them.
    for (const ModelChanges::Deletion &deletion : changes.deleted(*type)) {
        if (m_members.contains(keyOf(deletion.record)))
            leaving.append(keyOf(deletion.record));
    }
    for (const ModelChanges::Update &update : changes.updated(*type)) {
        const bool shown = m_members.contains(keyOf(update.record));
        const bool matches = m_query.matches(*update.record);
        if (shown && !matches) {
            leaving.append(keyOf(update.record));
        } else if (shown) {
            // The change may have touched what the rows are sorted by. Whether the row really has
            // to move is decided in update().
            displaced.append(keyOf(update.record));
            staying.append(update);
        } else if (matches) {
            entering.append(ListRow::of(update.record));
        }
    }
    for (PersistentModel *record : changes.inserted(*type)) {
        // The check of m_members keeps a record that already has a row from getting a second one.
        if (!m_members.contains(keyOf(record)) && m_query.matches(*record))
            entering.append(ListRow::of(record));
    }
    // Updates are announced after the moves, when the rows have their final places. A reset needs
    // no announcement, as views then read everything again.
    if (update(leaving, displaced, std::move(entering)))
        announceUpdates(staying);
    else
        resetRows(evaluate());
    if (count() != before)
        Q_EMIT countChanged();
}

// Tests every row and every record of the type again. It reads each row's record without a null
// check, so it is for a query's rows, not for computed ones with headers.
void LiveQueryModel::refresh()
{
    const int before = count();
    QList<ListRowKey> leaving;
    QList<ListRowKey> displaced;
    for (const ListRow &row : std::as_const(m_rows)) {
        // Deletion is tested first, so the query is not run on a deleted record.
        if (row.record->isDeleted() || !m_query.matches(*row.record))
            leaving.append(row.key());
        else
            displaced.append(row.key());
    }
    QList<ListRow> entering;
    if (m_context && m_query.type()) {
        for (PersistentModel *record : m_context->records(*m_query.type())) {
            if (!m_members.contains(keyOf(record)) && m_query.matches(*record))
                entering.append(ListRow::of(record));
        }
    }
    if (!update(leaving, displaced, std::move(entering)))
        resetRows(evaluate());
    // What the rows show may come from other records: every role of every row.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
    if (count() != before)
        Q_EMIT countChanged();
}

// Announces the custom roles of the rows the predicate picks, for values that changed without a
// change to the order. Headers are passed over.
void LiveQueryModel::refreshRoles(const std::function<bool(const PersistentModel &)> &changed)
{
    const QList<int> roles = customRoles();
    for (int row = 0; row < count(); ++row) {
        if (m_rows[row].record && changed(*m_rows[row].record))
            Q_EMIT dataChanged(index(row), index(row), roles);
    }
}

void LiveQueryModel::refreshRoles(int row)
{
    Q_EMIT dataChanged(index(row), index(row), customRoles());
}

void LiveQueryModel::refreshRoles()
{
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(count() - 1), customRoles());
}

// Empty when no custom role was added, and dataChanged() takes an empty list to mean every role.
QList<int> LiveQueryModel::customRoles() const
{
    QList<int> roles(qsizetype(m_roles.size()));
    std::iota(roles.begin(), roles.end(), int(FirstCustomRole));
    return roles;
}

// Removes, moves, then inserts. Leaving rows go first so that no later comparison reads a deleted
// record; entering rows come last because their binary search needs the rows in order. False means
// the caller has to reset: the leaving rows may be gone by then, while nothing has been moved or
// inserted.
bool LiveQueryModel::update(const QList<ListRowKey> &leaving, const QList<ListRowKey> &displaced,
                            QList<ListRow> entering)
{
    if (leaving.isEmpty() && displaced.isEmpty() && entering.isEmpty())
        return true;
    if (tooMuchWork(leaving.size() + entering.size()))
        return false;
    removeLeavingRows(leaving);
    // Worked out after the removal, since it reads the rows as they stand now.
    const QList<ListRowKey> toPlace = outOfOrder(displaced);
    if (tooMuchWork(toPlace.size() + entering.size()))
        return false;
    // The rows still waiting for their place. Each key is taken out just before its row is placed,
    // so the searches after it can rely on that row.
    QSet<ListRowKey> remaining(toPlace.cbegin(), toPlace.cend());
    for (const ListRowKey &key : toPlace) {
        remaining.remove(key);
        moveIntoPlace(key, remaining);
    }
    insertEnteringRows(std::move(entering));
    return true;
}

// Filling an empty model with 5,000 rows gives 5,000 * 5,000 = 25,000,000 and calls for a reset;
// 4,000 rows give 16,000,000 and are inserted with row signals.
bool LiveQueryModel::tooMuchWork(qsizetype changedRows) const
{
    // Each changed row may shift every other one.
    return qint64(changedRows) * qint64(m_rows.size() + changedRows) > resetThreshold;
}

bool LiveQueryModel::less(const ListRow &a, const ListRow &b) const
{
    // A key without a rank would count as 0, so only rows of the span may be compared while ranks
    // are set.
    if (m_ranks)
        return m_ranks->value(a.key()) < m_ranks->value(b.key());
    return m_query.lessThan(*a.record, *b.record);
}

// Each key must belong to a row, as -1 cannot be removed. Rows 4, 5 and 7 are sorted to 7, 5, 4
// and leave in two signals, 7 and then 4 to 5; going upwards keeps the remaining numbers valid.
void LiveQueryModel::removeLeavingRows(const QList<ListRowKey> &leaving)
{
    QList<int> rows = rowsOf(leaving);
    std::sort(rows.begin(), rows.end(), std::greater<>());
    // From the bottom up, one signal per run of adjacent rows.
    for (qsizetype i = 0; i < rows.size();) {
        const int last = rows[i];
        int first = last;
        while (++i < rows.size() && rows[i] == first - 1)
            first = rows[i];
        beginRemoveRows({}, first, last);
        for (int row = first; row <= last; ++row)
            m_members.remove(m_rows[row].key());
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
    }
}

// Gives the keys of the rows to place, from the top down. It may name rows that turn out to be in
// place already; moveIntoPlace() leaves those alone.
QList<ListRowKey> LiveQueryModel::outOfOrder(const QList<ListRowKey> &displaced) const
{
    QList<ListRowKey> result;
    // Computed rows know their ranks, so finding the fewest moves costs little.
    if (!m_ranks && displaced.size() <= fewDisplaced) {
        QList<int> rows = rowsOf(displaced);
        std::sort(rows.begin(), rows.end());
        for (int row : std::as_const(rows))
            result.append(m_rows[row].key());
        return result;
    }
    // Many rows may have moved: keep the longest run of rows already in order (by their rank in
    // the sorted rows) and move only the others.
    const QList<qsizetype> ranks = ranksInSpan();
    // Longest increasing subsequence of ranks, in row order (patience sorting).
    const qsizetype count = ranks.size();
    // For the ranks 0 3 1 2, rank 3 first ends the best run of length 2, then rank 1 takes that
    // over and rank 2 extends it to length 3. Walking back gives 0 1 2, so only the row of rank 3
    // has to move.
    QList<qsizetype> tails; // the row ending the best run of each length
    QList<qsizetype> previous(count); // the row before each row in its best run
    for (qsizetype row = 0; row < count; ++row) {
        const auto place = std::lower_bound(tails.begin(), tails.end(), ranks[row],
                                            [&ranks](qsizetype tail, qsizetype value) { return ranks[tail] < value; });
        // The last row of the next shorter run, or -1 when this row starts one.
        previous[row] = place == tails.begin() ? -1 : *(place - 1);
        if (place == tails.end())
            tails.append(row);
        else
            *place = row;
    }
    std::vector<bool> inOrder(size_t(count), false);
    // Starts at the end of the longest run and follows it back to -1. An empty span starts at -1
    // and marks nothing.
    for (qsizetype row = tails.isEmpty() ? -1 : tails.constLast(); row >= 0; row = previous[row])
        inOrder[size_t(row)] = true;
    for (qsizetype row = 0; row < count; ++row) {
        if (!inOrder[size_t(row)])
            result.append(m_rows[m_head + row].key());
    }
    return result;
}

// Gives, for each row of the span, its place in the wanted order. With ranks set these are indexes
// in the new list and need not start at 0; only their order matters.
QList<qsizetype> LiveQueryModel::ranksInSpan() const
{
    const qsizetype count = m_rows.size() - m_head - m_tail;
    QList<qsizetype> ranks(count);
    if (m_ranks) {
        for (qsizetype i = 0; i < count; ++i)
            ranks[i] = m_ranks->value(m_rows[m_head + i].key());
        return ranks;
    }
    QList<qsizetype> sorted(count);
    std::iota(sorted.begin(), sorted.end(), m_head);
    // Stable: rows that the order ties keep their places instead of moving among each other.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](qsizetype a, qsizetype b) { return less(m_rows[a], m_rows[b]); });
    // Turns the sorted list of rows around into a rank for each row: if row 2 sorts first,
    // sorted[0] is 2 and, with no head, ranks[2] becomes 0.
    for (qsizetype rank = 0; rank < count; ++rank)
        ranks[sorted[rank] - m_head] = rank;
    return ranks;
}

// Moves one row among those already in order, passing over the unsettled ones. A row that ties
// with others goes below them.
void LiveQueryModel::moveIntoPlace(const ListRowKey &key, const QSet<ListRowKey> &unsettled)
{
    const int end = int(m_rows.size() - m_tail);
    const int from = rowsOf({ key }).constFirst();
    const auto settled = [&](int row) { return row != from && !unsettled.contains(m_rows[row].key()); };
    // Binary search over the rows in order: a row not in order counts as the next one that is.
    int destination = int(m_head);
    for (int high = end; destination < high;) {
        const int middle = destination + (high - destination) / 2;
        int probe = middle;
        while (probe < end && !settled(probe))
            ++probe;
        // With no settled row from the middle to the end, the place can only be at the middle or
        // above it.
        if (probe == end || less(m_rows[from], m_rows[probe]))
            high = middle;
        else
            destination = probe + 1;
    }
    // The row itself does not count as settled, so destination cannot be from + 1, a move that
    // beginMoveRows() refuses.
    if (destination == from)
        return;
    if (destination < from) {
        // Already in place when only rows still to be placed lie between.
        int row = destination;
        while (row < from && !settled(row))
            ++row;
        if (row == from)
            return;
    }
    // destination counts the row in its old place, the list's move() does not: from 1 with
    // destination 3 ends at index 2, while a move upwards uses destination as it is.
    beginMoveRows({}, from, from, {}, destination);
    m_rows.move(from, destination > from ? destination - 1 : destination);
    endMoveRows();
}

// With rows 10 20 30 and 12 15 25 entering, 25 goes in at row 2 first, then 12 and 15 together at
// row 1: two signals. Working upwards, an insertion does not shift the places still to be found.
void LiveQueryModel::insertEnteringRows(QList<ListRow> entering)
{
    const auto before = [this](const ListRow &a, const ListRow &b) { return less(a, b); };
    std::sort(entering.begin(), entering.end(), before);
    // From the bottom up, one signal per run of rows that go between the same two rows.
    for (qsizetype end = entering.size(); end > 0;) {
        const int row =
            int(std::lower_bound(m_rows.cbegin() + m_head, m_rows.cend() - m_tail, entering[end - 1], before)
                - m_rows.cbegin());
        qsizetype begin = end - 1;
        // The run grows while the entering row above also belongs below row - 1. At the top of the
        // span no row lies above, so all that remain join it.
        while (begin > 0 && (row == m_head || before(m_rows[row - 1], entering[begin - 1])))
            --begin;
        beginInsertRows({}, row, row + int(end - begin) - 1);
        // Makes room with empty rows in one step, so the rows below shift once per run and not
        // once per row.
        m_rows.insert(row, end - begin, ListRow());
        std::move(entering.begin() + begin, entering.begin() + end, m_rows.begin() + row);
        // Keys are read from m_rows, because the entering rows have been moved from.
        for (qsizetype i = row; i < row + end - begin; ++i)
            m_members.insert(m_rows[i].key());
        endInsertRows();
        end = begin;
    }
}

void LiveQueryModel::announceUpdates(const QList<ModelChanges::Update> &updates)
{
    QList<ListRowKey> keys;
    keys.reserve(updates.size());
    for (const ModelChanges::Update &update : updates)
        keys.append(keyOf(update.record));
    // In the order of the keys, so rows[i] belongs to updates[i].
    const QList<int> rows = rowsOf(keys);
    for (qsizetype i = 0; i < updates.size(); ++i) {
        if (rows[i] < 0)
            continue;
        const ChangedProperties &properties = updates[i].properties;
        const QList<int> roles = rolesChangedBy(properties);
        // An empty list has two meanings here. If everything changed it stands for every role and
        // is announced; otherwise no role reads what changed, and a signal would make views read
        // the row for nothing.
        if (roles.isEmpty() && !properties.isEverything())
            continue;
        const QModelIndex changed = index(rows[i]);
        Q_EMIT dataChanged(changed, changed, roles);
    }
}

// An equal row sends no signal, which lets setRows() call this for every row that stays. Both
// versions must have the same key, since m_members is not touched.
void LiveQueryModel::replace(qsizetype row, const ListRow &next)
{
    if (m_rows[row] == next)
        return;
    // Compared before the old version is overwritten.
    const QList<int> roles = rolesDiffering(m_rows[row], next);
    m_rows[row] = next;
    Q_EMIT dataChanged(index(int(row)), index(int(row)), roles);
}

QList<int> LiveQueryModel::rolesChangedBy(const ChangedProperties &properties) const
{
    // Everything changed: an empty list names every role.
    if (properties.isEverything())
        return {};
    QList<int> roles;
    // A role that lists no properties may depend on any of them, so it counts as changed by each
    // update.
    const auto reads = [&properties](const QList<QByteArray> &used) {
        return used.isEmpty() || properties.containsAny(used);
    };
    if (m_query.hasSections() && reads(m_query.sectionProperties()))
        roles.append(SectionRole);
    for (size_t r = 0; r < m_roles.size(); ++r) {
        if (reads(m_roles[r].properties))
            roles.append(FirstCustomRole + int(r));
    }
    return roles;
}

// Gives one row per key, in the order of the keys, and -1 for a key without a row. A few keys are
// found by scanning; for more than 16, one table of all the rows is built so that they are not
// scanned once per key.
QList<int> LiveQueryModel::rowsOf(const QList<ListRowKey> &keys) const
{
    const auto rowOfKey = [this](const ListRowKey &key) {
        for (int row = 0; row < int(m_rows.size()); ++row) {
            // The same rule as ListRow::isSameRow(): a record is compared by its address alone, a
            // header by its section ID.
            if (m_rows[row].record == key.record && (key.record || m_rows[row].sectionID == key.header))
                return row;
        }
        return -1;
    };
    QList<int> rows;
    rows.reserve(keys.size());
    if (keys.size() <= fewLookups) {
        for (const ListRowKey &key : keys)
            rows.append(rowOfKey(key));
        return rows;
    }
    QHash<ListRowKey, int> rowsByKey;
    rowsByKey.reserve(m_rows.size());
    for (int row = 0; row < int(m_rows.size()); ++row)
        rowsByKey.insert(m_rows[row].key(), row);
    for (const ListRowKey &key : keys)
        rows.append(rowsByKey.value(key, -1));
    return rows;
}
