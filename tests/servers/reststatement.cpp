/*
 * Turns one REST request into SQL text plus the values bound to its $1, $2 and so on. Each static
 * builder starts an empty statement; where() and condition() add to it, and parameter() stores a
 * value and returns the placeholder to write, so text and list must come from the same object.
 * Names cannot be bound and go through PgConnection::identifier instead. select, insert, update
 * and remove give nullopt for a request they cannot read, while call has no such refusal.
 */
#include "tests/servers/reststatement.h"

#include "tests/servers/pgconnection.h"

#include <QJsonDocument>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The schema is written out, so the name does not depend on the connection's search path.
QByteArray qualified(const QString &name)
{
    return "public." + PgConnection::identifier(name);
}

// The prefix stays outside the identifier call, because "r." is a table alias and a dot, not part
// of the column's name.
QByteArray columnList(const QStringList &columns, const QByteArray &prefix = {})
{
    QByteArrayList quoted;
    for (const QString &column : columns)
        quoted.append(prefix + PgConnection::identifier(column));
    return quoted.join(", ");
}

// A JSON value as the text of an SQL parameter: a string as itself, null as SQL null.
std::optional<QByteArray> argumentText(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (value.isString())
        return value.toString().toUtf8();
    if (value.isBool())
        return QByteArray(value.toBool() ? "true" : "false");
    // QJsonDocument holds only an array or an object, so the number is wrapped and the brackets
    // are cut off again: 5 becomes "[5]", then "5]", then "5".
    if (value.isDouble())
        return QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// An empty result means the operator is unknown, which condition() turns into a refusal. "is" is
// absent because condition() handles it before coming here.
QByteArray operatorOf(QStringView op)
{
    if (op == u"eq")
        return "=";
    if (op == u"neq")
        return "<>";
    if (op == u"gt")
        return ">";
    if (op == u"gte")
        return ">=";
    if (op == u"lt")
        return "<";
    if (op == u"lte")
        return "<=";
    return {};
}

// Every key not named here is read by where() as a column or as "or", so a new query option has to
// be added to this list.
bool isFilter(const QString &key)
{
    return key != u"select" && key != u"order" && key != u"limit" && key != u"columns" && key != u"on_conflict";
}
} // namespace

// SQL placeholders count from 1, so the size is read after the append: the first value gives $1,
// the second $2.
QByteArray RestStatement::parameter(std::optional<QByteArray> value)
{
    parameters.append(std::move(value));
    return '$' + QByteArray::number(parameters.size());
}

// Splits at the first dot only, so the value may hold dots itself: "gte.1.5" on column r.x gives
// "r.x >= $1" with "1.5" as the value.
std::optional<QByteArray> RestStatement::condition(const QByteArray &column, QStringView expression)
{
    const qsizetype dot = expression.indexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    const QStringView op = expression.left(dot);
    const QStringView value = expression.mid(dot + 1);
    // SQL wants a keyword after "is", not a placeholder. The word goes into the text itself, so
    // nothing but these three is let through.
    if (op == u"is") {
        if (value == u"null")
            return column + " is null";
        if (value == u"true" || value == u"false")
            return column + " is " + value.toLatin1();
        return std::nullopt;
    }
    const QByteArray sqlOperator = operatorOf(op);
    if (sqlOperator.isEmpty())
        return std::nullopt;
    return column + ' ' + sqlOperator + ' ' + parameter(value.toUtf8());
}

// The clause starts with a space, ready to be appended. An empty result is a success and means no
// filters, so the statement then covers every row of the table; nullopt means a filter could not
// be read.
std::optional<QByteArray> RestStatement::where(const QUrlQuery &query, const QByteArray &alias)
{
    QByteArrayList all;
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (!isFilter(key))
            continue;
        if (key == u"or") {
            // "(a.eq.1,b.is.null)" loses its parentheses, is split at the commas and becomes "(r.a
            // = $1 or r.b is null)". A value inside the group therefore cannot hold a comma, and
            // "()" is refused, since its one empty term has no dot.
            if (!value.startsWith(u'(') || !value.endsWith(u')'))
                return std::nullopt;
            QByteArrayList any;
            for (const QString &term : value.mid(1, value.size() - 2).split(u',')) {
                const qsizetype dot = term.indexOf(u'.');
                const std::optional<QByteArray> c = dot < 0
                    ? std::nullopt
                    : condition(alias + PgConnection::identifier(term.left(dot)), term.mid(dot + 1));
                if (!c)
                    return std::nullopt;
                any.append(*c);
            }
            // The parentheses are needed because "and" binds tighter than "or" and the group is
            // joined to the other filters with "and".
            all.append('(' + any.join(" or ") + ')');
        } else if (const std::optional<QByteArray> c = condition(alias + PgConnection::identifier(key), value)) {
            all.append(*c);
        } else {
            // One unreadable filter refuses the whole request; leaving it out would let an update
            // or a delete reach more rows than were asked for.
            return std::nullopt;
        }
    }
    return all.isEmpty() ? QByteArray() : " where " + all.join(" and ");
}

std::optional<RestStatement> RestStatement::select(const QString &table, const QUrlQuery &query)
{
    RestStatement statement;
    const QString columns = query.queryItemValue(u"select"_s);
    // A query without "select" gives an empty string here and means the same as "*".
    const QByteArray selected =
        columns.isEmpty() || columns == u"*" ? QByteArray("r.*") : columnList(columns.split(u','), "r.");
    const std::optional<QByteArray> filter = statement.where(query, "r.");
    if (!filter)
        return std::nullopt;
    QByteArray sql = "select " + selected + " from " + qualified(table) + " r" + *filter;
    if (query.hasQueryItem(u"order"_s)) {
        QByteArrayList terms;
        for (const QString &term : query.queryItemValue(u"order"_s).split(u',')) {
            // "title.desc" gives the two parts "title" and "desc", and "title" alone falls back to
            // "asc". A third part, as in "title.desc.nullslast", is refused.
            const QStringList parts = term.split(u'.');
            // A direction it does not know is refused, as the REST layer does, not read as ascending.
            const QString direction = parts.value(1, u"asc"_s);
            if (parts.size() > 2 || (direction != u"asc" && direction != u"desc"))
                return std::nullopt;
            terms.append("r." + PgConnection::identifier(parts.value(0)) + ' ' + direction.toUtf8());
        }
        sql += " order by " + terms.join(", ");
    }
    if (query.hasQueryItem(u"limit"_s)) {
        bool isNumber = false;
        // Only a parsed, non-negative int reaches the SQL, so it can be written as digits rather
        // than bound.
        const int limit = query.queryItemValue(u"limit"_s).toInt(&isNumber);
        if (!isNumber || limit < 0)
            return std::nullopt;
        sql += " limit " + QByteArray::number(limit);
    }
    // Order and limit stay in the inner query: outside, the limit would count the single
    // aggregated row. json_agg over no rows gives null, which coalesce turns into an empty array.
    statement.sql = "select coalesce(json_agg(t), '[]'::json)::text from (" + sql + ") t";
    return statement;
}

std::optional<RestStatement> RestStatement::insert(const QString &table, const QJsonArray &rows,
                                                   const QStringList &conflictColumns)
{
    // Every row names the same columns, as the REST layer requires.
    const QStringList columns = rows.isEmpty() ? QStringList() : rows.first().toObject().keys();
    // keys() comes back sorted, so the order of members in a row does not matter. A missing member
    // would be filled with null by json_populate_recordset and, on a conflict, overwrite the
    // stored value.
    const bool sameColumns =
        std::all_of(rows.begin(), rows.end(), [&](const QJsonValue &row) { return row.toObject().keys() == columns; });
    // No columns means either no rows at all or a first row without members.
    if (columns.isEmpty() || !sameColumns)
        return std::nullopt;
    RestStatement statement;
    // All rows travel as one JSON parameter, which the table's own row type converts to the column
    // types. Only the named columns are listed, so the others get their defaults instead of null.
    statement.sql = "insert into " + qualified(table) + " (" + columnList(columns) + ") select " + columnList(columns)
        + " from json_populate_recordset(null::" + qualified(table) + ", "
        + statement.parameter(QJsonDocument(rows).toJson(QJsonDocument::Compact)) + "::json)";
    // "excluded" is the row that could not be inserted. Without conflict columns a duplicate key
    // stays an error of the database.
    if (!conflictColumns.isEmpty()) {
        QByteArrayList assignments;
        for (const QString &column : columns)
            assignments.append(PgConnection::identifier(column) + " = excluded." + PgConnection::identifier(column));
        statement.sql += " on conflict (" + columnList(conflictColumns) + ") do update set " + assignments.join(", ");
    }
    return statement;
}

std::optional<RestStatement> RestStatement::update(const QString &table, const QUrlQuery &query,
                                                   const QJsonObject &changes)
{
    if (changes.isEmpty())
        return std::nullopt;
    RestStatement statement;
    QByteArrayList assignments;
    // Only the columns in the changes are assigned, because the record c has null in all the
    // others and would wipe them.
    for (const QString &column : changes.keys())
        assignments.append(PgConnection::identifier(column) + " = c." + PgConnection::identifier(column));
    // Bound before the filters, so the changes are $1 and the first filter value is $2.
    const QByteArray changed = statement.parameter(QJsonDocument(changes).toJson(QJsonDocument::Compact));
    // c has the same column names as the table, so the filters need the "r." prefix to be
    // unambiguous.
    const std::optional<QByteArray> filter = statement.where(query, "r.");
    if (!filter)
        return std::nullopt;
    statement.sql = "update " + qualified(table) + " r set " + assignments.join(", ")
        + " from json_populate_record(null::" + qualified(table) + ", " + changed + "::json) c" + *filter;
    return statement;
}

std::optional<RestStatement> RestStatement::remove(const QString &table, const QUrlQuery &query)
{
    RestStatement statement;
    const std::optional<QByteArray> filter = statement.where(query, "r.");
    if (!filter)
        return std::nullopt;
    statement.sql = "delete from " + qualified(table) + " r" + *filter;
    return statement;
}

// Arguments are passed by name, so their order is free and those with defaults can be left out:
// {"a":1,"b":"x"} gives "a => $1, b => $2" with the values "1" and "x".
RestStatement RestStatement::call(const QString &function, const QJsonObject &arguments, Returns returns)
{
    RestStatement statement;
    QByteArrayList named;
    for (auto it = arguments.constBegin(); it != arguments.constEnd(); ++it)
        named.append(PgConnection::identifier(it.key()) + " => " + statement.parameter(argumentText(it.value())));
    const QByteArray invocation = qualified(function) + '(' + named.join(", ") + ')';
    switch (returns) {
    case Returns::Set:
        // Through a subquery, so that a function of one column still gives rows, not bare values.
        statement.sql = "select coalesce(json_agg(f), '[]'::json)::text from (select * from " + invocation + ") f";
        break;
    case Returns::Value:
        // to_json of an SQL null is itself null, so such a result arrives as a null column, not as
        // the text "null".
        statement.sql = "select to_json(" + invocation + ")::text";
        break;
    case Returns::Nothing:
        statement.sql = "select " + invocation;
        break;
    }
    return statement;
}
