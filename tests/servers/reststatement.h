#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrlQuery>
#include <optional>

// A request of the hosted project's REST interface as one SQL statement with its values as
// parameters, the way its REST layer turns them into SQL. Tables and functions are those of the
// schema "public"; the query language is what the client uses: column filters ("col=eq.v",
// "neq", "gt", "gte", "lt", "lte", "is.null"), "or=(col.op.v,...)", "order=col.asc,col2.desc",
// "limit" and "select".
class RestStatement {
public:
    QByteArray sql;
    QList<std::optional<QByteArray>> parameters;

    // The rows as one JSON array text.
    [[nodiscard]] static std::optional<RestStatement> select(const QString &table, const QUrlQuery &query);
    // Inserts the rows, which all name the same columns; with `conflictColumns`, a row whose key
    // is taken updates the one stored instead ("resolution=merge-duplicates").
    [[nodiscard]] static std::optional<RestStatement> insert(const QString &table, const QJsonArray &rows,
                                                             const QStringList &conflictColumns);
    [[nodiscard]] static std::optional<RestStatement> update(const QString &table, const QUrlQuery &query,
                                                             const QJsonObject &changes);
    [[nodiscard]] static std::optional<RestStatement> remove(const QString &table, const QUrlQuery &query);
    // What a function gives back: rows, one value, or nothing.
    enum class Returns { Set, Value, Nothing };
    // A function called with named arguments; its result as JSON text (an array for a set).
    [[nodiscard]] static RestStatement call(const QString &function, const QJsonObject &arguments, Returns returns);

private:
    // The filters as a condition on the table named `alias`; none when one cannot be read.
    [[nodiscard]] std::optional<QByteArray> where(const QUrlQuery &query, const QByteArray &alias);
    [[nodiscard]] std::optional<QByteArray> condition(const QByteArray &column, QStringView expression);
    [[nodiscard]] QByteArray parameter(std::optional<QByteArray> value);
};
