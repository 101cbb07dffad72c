/*
 * Answers table queries over JSON rows held in memory. The constructor parses the query once into
 * conditions, sort terms, a limit and columns; apply() then filters, sorts, cuts and reduces the
 * rows, in that order, and leaves its input untouched. A row matches when every plain filter holds
 * and each "or" group has at least one condition that holds.
 */
#include "tests/servers/rowquery.h"

#include <QDateTime>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Dates compare as instants and everything else as text without regard to case (UUIDs).
int compareValues(const QString &a, const QString &b)
{
    // Both sides must parse as dates: "2024-01-01T10:00:00Z" then equals
    // "2024-01-01T12:00:00+02:00". Otherwise the text decides, so "10" comes before "9".
    const QDateTime da = QDateTime::fromString(a, Qt::ISODateWithMs);
    const QDateTime db = QDateTime::fromString(b, Qt::ISODateWithMs);
    if (da.isValid() && db.isValid())
        return da < db ? -1 : (db < da ? 1 : 0);
    return a.compare(b, Qt::CaseInsensitive);
}
} // namespace

RowQuery::RowQuery(const QUrlQuery &query)
{
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == u"select") {
            // "*" leaves the column list empty, which apply() reads as the whole row.
            if (value != u"*")
                m_columns = value.split(u',');
        } else if (key == u"limit") {
            m_limit = value.toInt();
        } else if (key == u"order") {
            for (const QString &term : value.split(u',')) {
                const QStringList parts = term.split(u'.');
                // Anything but "desc", a missing direction included, sorts ascending.
                m_order.append({ parts.value(0), parts.value(1) != u"desc" });
            }
        } else if (key == u"or") {
            QList<Condition> any;
            // The first and last characters are dropped as the parentheses. In "a.eq.1" the first
            // dot ends the column, and condition() splits the rest into "eq" and "1".
            for (const QString &term : value.mid(1, value.size() - 2).split(u',')) {
                const qsizetype dot = term.indexOf(u'.');
                if (const auto c = condition(term.left(dot), term.mid(dot + 1)))
                    any.append(*c);
            }
            // A group left without conditions is still added and matches no row, since any_of over
            // nothing is false.
            m_any.append(any);
        } else if (const auto c = condition(key, value)) {
            m_all.append(*c);
        }
    }
}

std::optional<RowQuery::Condition> RowQuery::condition(const QString &column, const QString &expression)
{
    const qsizetype dot = expression.indexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    return Condition { column, expression.left(dot), expression.mid(dot + 1) };
}

bool RowQuery::holds(const Condition &c, const QJsonObject &row)
{
    const QJsonValue value = row.value(c.column);
    // Has to come before the string test below, which would turn null away. A member the row lacks
    // counts as null.
    if (c.op == u"is")
        return c.value == u"null" ? value.isNull() || value.isUndefined() : false;
    // Numbers and booleans stop here as well; only strings are compared.
    if (!value.isString())
        return false; // a null column fails every comparison, as in SQL
    const int order = compareValues(value.toString(), c.value);
    if (c.op == u"eq")
        return order == 0;
    if (c.op == u"neq")
        return order != 0;
    if (c.op == u"gt")
        return order > 0;
    if (c.op == u"gte")
        return order >= 0;
    if (c.op == u"lt")
        return order < 0;
    if (c.op == u"lte")
        return order <= 0;
    return false;
}

// all_of over an empty list is true, so a query without filters matches every row.
bool RowQuery::matches(const QJsonObject &row) const
{
    const auto holdsFor = [&](const Condition &c) { return holds(c, row); };
    if (!std::all_of(m_all.cbegin(), m_all.cend(), holdsFor))
        return false;
    return std::all_of(m_any.cbegin(), m_any.cend(),
                       [&](const QList<Condition> &any) { return std::any_of(any.cbegin(), any.cend(), holdsFor); });
}

QJsonArray RowQuery::apply(const QJsonArray &rows) const
{
    QList<QJsonObject> kept;
    for (const QJsonValue &row : rows) {
        if (matches(row.toObject()))
            kept.append(row.toObject());
    }
    // The stable sort keeps the incoming order for rows that tie on every term, and for all rows
    // when no order was asked for.
    std::stable_sort(kept.begin(), kept.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        for (const auto &[column, ascending] : m_order) {
            // A later term counts only when the earlier ones tie. Null or missing members compare
            // as empty text and so come first when ascending.
            const int order = compareValues(a.value(column).toString(), b.value(column).toString());
            if (order != 0)
                return ascending ? order < 0 : order > 0;
        }
        return false;
    });
    QJsonArray result;
    for (const QJsonObject &row : kept) {
        // The limit is applied after sorting, so it keeps the first rows of the ordered result; a
        // negative value means no limit.
        if (m_limit >= 0 && result.size() >= m_limit)
            break;
        if (m_columns.isEmpty()) {
            result.append(row);
            continue;
        }
        QJsonObject selected;
        // Inserting an undefined value adds nothing to a QJsonObject, so a column the row lacks is
        // left out rather than set to null.
        for (const QString &column : m_columns)
            selected.insert(column, row.value(column));
        result.append(selected);
    }
    return result;
}
