/*
 * Turns a context's change sets into row signals for views. apply() and refresh() split records
 * into leaving, displaced and entering, and update() removes, then moves, then inserts, because
 * insertRecords() searches rows that must already be sorted. m_rows holds the order and m_members
 * the same records for quick membership tests, so the two must change together. When the estimated
 * work is too large, update() rebuilds the rows through evaluate() and resetRows() instead.
 * dataChanged comes last, once the row numbers are final.
 */
#include "livequerymodel.h"

#include "modelcontext.h"

#include <QHash>
#include <QMetaProperty>
#include <algorithm>

namespace {
// Above this many rows times changed rows, one reset costs views less than the row signals.
constexpr qint64 resetThreshold = 20'000'000;
// Up to this many displaced rows are placed one by one; beyond, the rows to move are found first.
constexpr qsizetype fewDisplaced = 32;
// Up to this many records are looked up by scanning the rows once each.
constexpr qsizetype fewLookups = 16;
} // namespace

LiveQueryModel::LiveQueryModel(ModelContext &context, LiveQuery query, QObject *parent)
    : QAbstractListModel(parent)
    , m_context(&context)
    , m_query(std::move(query))
{
    connect(&context, &ModelContext::changesPublished, this, &LiveQueryModel::apply);
    // The records die with their context: let go of them first.
    connect(&context, &QObject::destroyed, this, [this] { resetRows({}); });
    // Set directly rather than through resetRows(): no view can be attached during construction,
    // so there is nobody to signal.
    m_rows = evaluate();
    m_members = QSet<PersistentModel *>(m_rows.cbegin(), m_rows.cend());
}

void LiveQueryModel::setQuery(LiveQuery query)
{
    // Roles added earlier are kept, and those from addRole() cast each record to their own type,
    // so the new query must yield records of that type.
    m_query = std::move(query);
    resetRows(evaluate());
}

int LiveQueryModel::addPropertyRole(const QByteArray &name, const char *property)
{
    Q_ASSERT_X(m_query.type(), "LiveQueryModel::addPropertyRole", "set the query first");
    // The property is resolved once, against the current query's type, so later reads need no
    // search by name.
    const QMetaProperty metaProperty =
        m_query.type()->metaObject->property(m_query.type()->metaObject->indexOfProperty(property));
    Q_ASSERT_X(metaProperty.isValid(), "LiveQueryModel::addPropertyRole", property);
    // The role names its own property as the one it reads, which lets rolesChangedBy() leave it
    // out when only others change.
    return appendRole({ name,
                        [metaProperty](const PersistentModel &record) { return metaProperty.read(&record); },
                        { QByteArray(property) } });
}

int LiveQueryModel::appendRole(CustomRole role)
{
    m_roles.push_back(std::move(role));
    // The number follows the position in m_roles: the first role added gets FirstCustomRole, the
    // third FirstCustomRole + 2. data() and roleNames() compute it the same way, so roles must not
    // be removed or reordered.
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
    PersistentModel *record = m_rows[index.row()];
    if (role == ObjectRole)
        return QVariant::fromValue<QObject *>(record);
    if (role == SectionRole)
        return m_query.hasSections() ? QVariant(m_query.section(*record)) : QVariant();
    // Built-in roles such as Qt::DisplayRole lie below FirstCustomRole, so custom turns negative
    // and they yield an empty value.
    const qsizetype custom = role - FirstCustomRole;
    if (custom < 0 || size_t(custom) >= m_roles.size())
        return {};
    return m_roles[size_t(custom)].value(*record);
}

QHash<int, QByteArray> LiveQueryModel::roleNames() const
{
    QHash<int, QByteArray> names { { ObjectRole, "object" } };
    if (m_query.hasSections())
        names.insert(SectionRole, "section");
    for (size_t r = 0; r < m_roles.size(); ++r)
        names.insert(FirstCustomRole + int(r), m_roles[r].name);
    return names;
}

QList<PersistentModel *> LiveQueryModel::evaluate() const
{
    // m_context is a QPointer and reads as null once the context is destroyed, so this then gives
    // no rows. A default query has no type and gives none either.
    if (!m_context || !m_query.type())
        return {};
    QList<PersistentModel *> rows;
    for (PersistentModel *record : m_context->records(*m_query.type())) {
        if (m_query.matches(*record))
            rows.append(record);
    }
    // The binary searches in moveIntoPlace() and insertRecords() use the same lessThan(), so rows
    // start out in the order those searches assume.
    std::sort(rows.begin(), rows.end(),
              [this](const PersistentModel *a, const PersistentModel *b) { return m_query.lessThan(*a, *b); });
    return rows;
}

void LiveQueryModel::resetRows(QList<PersistentModel *> rows)
{
    const qsizetype before = m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    m_members = QSet<PersistentModel *>(m_rows.cbegin(), m_rows.cend());
    endResetModel();
    if (m_rows.size() != before)
        Q_EMIT countChanged();
}

void LiveQueryModel::apply(const ModelChanges &changes)
{
    const EntityType *type = m_query.type();
    if (!type)
        return;
    // A change of a dependency can alter the answer for rows that are not in the change set
    // themselves. refresh() also covers this type's own inserts, updates and deletions, hence the
    // early return.
    if (m_query.dependsOnAny(changes)) {
        refresh();
        return;
    }
    if (!changes.touches(*type))
        return;

    QList<PersistentModel *> leaving;
    QList<PersistentModel *> displaced;
    QList<PersistentModel *> entering;
    QList<ModelChanges::Update> staying;
    for (const ModelChanges::Deletion &deletion : changes.deleted(*type)) {
        if (m_members.contains(deletion.record))
            leaving.append(deletion.record);
    }
    for (const ModelChanges::Update &update : changes.updated(*type)) {
        // Being shown before and matching now decide the case: shown but no longer matching
        // leaves, shown and matching stays but may sort elsewhere, newly matching enters, and
        // neither is ignored.
        const bool shown = m_members.contains(update.record);
        const bool matches = m_query.matches(*update.record);
        if (shown && !matches) {
            leaving.append(update.record);
        } else if (shown) {
            displaced.append(update.record);
            staying.append(update);
        } else if (matches) {
            entering.append(update.record);
        }
    }
    for (PersistentModel *record : changes.inserted(*type)) {
        // The membership test keeps a record that is already shown from getting a second row.
        if (!m_members.contains(record) && m_query.matches(*record))
            entering.append(record);
    }
    update(leaving, displaced, std::move(entering));
    announceUpdates(staying);
}

void LiveQueryModel::refresh()
{
    QList<PersistentModel *> leaving;
    QList<PersistentModel *> displaced;
    for (PersistentModel *record : std::as_const(m_rows)) {
        // Deletion is tested first, so the predicate does not run on a deleted record. Nothing
        // tells which sort keys changed, so every remaining row counts as displaced, and
        // outOfOrder() narrows down a long list.
        if (record->isDeleted() || !m_query.matches(*record))
            leaving.append(record);
        else
            displaced.append(record);
    }
    QList<PersistentModel *> entering;
    if (m_context && m_query.type()) {
        for (PersistentModel *record : m_context->records(*m_query.type())) {
            if (!m_members.contains(record) && m_query.matches(*record))
                entering.append(record);
        }
    }
    update(leaving, displaced, std::move(entering));
    // What the rows show may come from other records: every role of every row.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}

void LiveQueryModel::update(const QList<PersistentModel *> &leaving, const QList<PersistentModel *> &displaced,
                            QList<PersistentModel *> entering)
{
    if (leaving.isEmpty() && displaced.isEmpty() && entering.isEmpty())
        return;
    const qsizetype before = m_rows.size();
    // Displaced rows are left out of this estimate, since outOfOrder() has yet to tell how many
    // must move; the second check below counts them.
    if (tooMuchWork(leaving.size() + entering.size())) {
        resetRows(evaluate());
        return;
    }
    // Leaving rows go first so that outOfOrder() ranks only rows that stay.
    removeRecords(leaving);
    const QList<PersistentModel *> toPlace = outOfOrder(displaced);
    if (tooMuchWork(toPlace.size() + entering.size())) {
        resetRows(evaluate());
        return;
    }
    // Rows in this set have no trusted position yet. Each record is taken out just before its own
    // move, so the searches for later records can rely on it.
    QSet<PersistentModel *> remaining(toPlace.cbegin(), toPlace.cend());
    for (PersistentModel *record : toPlace) {
        remaining.remove(record);
        moveIntoPlace(record, remaining);
    }
    insertRecords(std::move(entering));
    if (m_rows.size() != before)
        Q_EMIT countChanged();
}

// With 10,000 rows, 1,000 changed ones give 1,000 * 11,000 = 11 million and stay below the
// threshold, while 2,000 give 2,000 * 12,000 = 24 million and exceed it.
bool LiveQueryModel::tooMuchWork(qsizetype changedRows) const
{
    // Each changed row may shift every other one.
    return qint64(changedRows) * qint64(m_rows.size() + changedRows) > resetThreshold;
}

void LiveQueryModel::removeRecords(const QList<PersistentModel *> &leaving)
{
    // Every record passed in must be shown: rowsOf() gives -1 for others, which is no row to
    // remove. apply() ensures this through m_members, and refresh() takes its records from m_rows.
    QList<int> rows = rowsOf(leaving);
    std::sort(rows.begin(), rows.end(), std::greater<>());
    // From the bottom up, one signal per run of adjacent rows.
    for (qsizetype i = 0; i < rows.size();) {
        // Rows 7, 6, 5, 2 give two runs, 5 to 7 and then 2 alone. Removing the higher run first
        // leaves the lower row numbers valid.
        const int last = rows[i];
        int first = last;
        while (++i < rows.size() && rows[i] == first - 1)
            first = rows[i];
        beginRemoveRows({}, first, last);
        // m_members is updated while the records can still be read from m_rows.
        for (int row = first; row <= last; ++row)
            m_members.remove(m_rows[row]);
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
    }
}

QList<PersistentModel *> LiveQueryModel::outOfOrder(const QList<PersistentModel *> &displaced) const
{
    QList<PersistentModel *> result;
    // A short list is returned whole, even where rows are already in place; moveIntoPlace() sends
    // no signal for those.
    if (displaced.size() <= fewDisplaced) {
        QList<int> rows = rowsOf(displaced);
        std::sort(rows.begin(), rows.end());
        for (int row : std::as_const(rows))
            result.append(m_rows[row]);
        return result;
    }
    // Many rows may have moved: keep the longest run of rows already in order (by their rank in
    // the sorted rows) and move only the others.
    QList<PersistentModel *> sorted = m_rows;
    std::sort(sorted.begin(), sorted.end(),
              [this](const PersistentModel *a, const PersistentModel *b) { return m_query.lessThan(*a, *b); });
    // Ranks stand in for the sort order, so the search below compares integers instead of calling
    // lessThan() again.
    QHash<const PersistentModel *, qsizetype> rank;
    rank.reserve(sorted.size());
    for (qsizetype r = 0; r < sorted.size(); ++r)
        rank.insert(sorted[r], r);

    // Longest increasing subsequence of ranks, in row order (patience sorting).
    const qsizetype count = m_rows.size();
    QList<qsizetype> ranks(count);
    for (qsizetype row = 0; row < count; ++row)
        ranks[row] = rank.value(m_rows[row]);
    QList<qsizetype> tails; // the row ending the best run of each length
    QList<qsizetype> previous(count); // the row before each row in its best run
    // Row ranks 0, 3, 1, 2, 4 show the steps: rank 1 replaces 3 as the end of the best run of
    // length two, 2 and 4 extend it, and the run 0, 1, 2, 4 remains. Only the row of rank 3 has to
    // move.
    for (qsizetype row = 0; row < count; ++row) {
        const auto place = std::lower_bound(tails.begin(), tails.end(), ranks[row],
                                            [&ranks](qsizetype tail, qsizetype value) { return ranks[tail] < value; });
        // The tail one length shorter ends the run this row extends; -1 marks a row that starts a
        // run and stops the walk below.
        previous[row] = place == tails.begin() ? -1 : *(place - 1);
        if (place == tails.end())
            tails.append(row);
        else
            *place = row;
    }
    std::vector<bool> inOrder(size_t(count), false);
    // The last tail ends the longest run, and previous leads back through its rows.
    for (qsizetype row = tails.isEmpty() ? -1 : tails.constLast(); row >= 0; row = previous[row])
        inOrder[size_t(row)] = true;
    for (qsizetype row = 0; row < count; ++row) {
        if (!inOrder[size_t(row)])
            result.append(m_rows[row]);
    }
    return result;
}

void LiveQueryModel::moveIntoPlace(PersistentModel *record, const QSet<PersistentModel *> &unsettled)
{
    const int size = int(m_rows.size());
    // Looked up afresh for each record, since earlier moves may have shifted it.
    const int from = int(m_rows.indexOf(record));
    const auto settled = [&](int row) { return m_rows[row] != record && !unsettled.contains(m_rows[row]); };
    // Binary search over the rows in order: a row not in order counts as the next one that is.
    int destination = 0;
    for (int high = size; destination < high;) {
        const int middle = destination + (high - destination) / 2;
        int probe = middle;
        while (probe < size && !settled(probe))
            ++probe;
        // With no settled row from middle on, the place is at middle or above it, so the search
        // continues in the upper part.
        if (probe == size || m_query.lessThan(*record, *m_rows[probe]))
            high = middle;
        else
            destination = probe + 1;
    }
    if (destination == from)
        return;
    // A destination beyond from needs no such test: it follows a settled row that lies below the
    // record but belongs before it, so the move is real.
    if (destination < from) {
        // Already in place when only rows still to be placed lie between.
        int row = destination;
        while (row < from && !settled(row))
            ++row;
        if (row == from)
            return;
    }
    beginMoveRows({}, from, from, {}, destination);
    // beginMoveRows() takes the row to land in front of, counted before the move, while
    // QList::move() takes the final index. In 30, 10, 20, 40, placing 30 gives destination 3, so
    // the list moves row 0 to row 2.
    m_rows.move(from, destination > from ? destination - 1 : destination);
    endMoveRows();
}

void LiveQueryModel::insertRecords(QList<PersistentModel *> entering)
{
    const auto less = [this](const PersistentModel *a, const PersistentModel *b) { return m_query.lessThan(*a, *b); };
    // The rows must already be in order here, as the search below depends on it; update() settles
    // the displaced ones first.
    std::sort(entering.begin(), entering.end(), less);
    // From the bottom up, one signal per run of records that go between the same two rows.
    for (qsizetype end = entering.size(); end > 0;) {
        const int row =
            int(std::lower_bound(m_rows.cbegin(), m_rows.cend(), entering[end - 1], less) - m_rows.cbegin());
        qsizetype begin = end - 1;
        // The run grows upward while the next record still sorts after the row above the gap.
        // Putting 12, 15, 25 into 10, 20, 30 first inserts 25 at row 2, then 12 and 15 together at
        // row 1.
        while (begin > 0 && (row == 0 || less(m_rows[row - 1], entering[begin - 1])))
            --begin;
        beginInsertRows({}, row, row + int(end - begin) - 1);
        // Opening the whole gap at once shifts the later rows a single time per run. The nulls are
        // overwritten before endInsertRows() lets views read the new rows.
        m_rows.insert(row, end - begin, nullptr);
        std::copy(entering.cbegin() + begin, entering.cbegin() + end, m_rows.begin() + row);
        for (qsizetype i = begin; i < end; ++i)
            m_members.insert(entering[i]);
        endInsertRows();
        end = begin;
    }
}

void LiveQueryModel::announceUpdates(const QList<ModelChanges::Update> &updates)
{
    QList<PersistentModel *> records;
    records.reserve(updates.size());
    for (const ModelChanges::Update &update : updates)
        records.append(update.record);
    const QList<int> rows = rowsOf(records);
    for (qsizetype i = 0; i < updates.size(); ++i) {
        // A record without a row has no index to announce.
        if (rows[i] < 0)
            continue;
        const ChangedProperties &properties = updates[i].properties;
        const QList<int> roles = rolesChangedBy(properties);
        // An empty role list has two meanings. If no role reads what changed, no signal is needed;
        // if everything changed, dataChanged without roles makes views reread them all.
        if (roles.isEmpty() && !properties.isEverything())
            continue;
        const QModelIndex changed = index(rows[i]);
        Q_EMIT dataChanged(changed, changed, roles);
    }
}

QList<int> LiveQueryModel::rolesChangedBy(const ChangedProperties &properties) const
{
    // Everything changed: an empty list names every role.
    if (properties.isEverything())
        return {};
    // ObjectRole is not listed for named properties, because the row still holds the same record
    // pointer.
    QList<int> roles;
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

QList<int> LiveQueryModel::rowsOf(const QList<PersistentModel *> &records) const
{
    // announceUpdates() pairs rows[i] with updates[i], so a record that is not shown must keep its
    // slot as -1 rather than be dropped.
    QList<int> rows;
    rows.reserve(records.size());
    if (records.size() <= fewLookups) {
        for (PersistentModel *record : records)
            rows.append(int(m_rows.indexOf(record)));
        return rows;
    }
    // One pass over the rows builds the map, so the cost is rows plus records rather than their
    // product.
    QHash<const PersistentModel *, int> rowOf;
    rowOf.reserve(m_rows.size());
    for (int row = 0; row < int(m_rows.size()); ++row)
        rowOf.insert(m_rows[row], row);
    for (PersistentModel *record : records)
        rows.append(rowOf.value(record, -1));
    return rows;
}
