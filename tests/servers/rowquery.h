#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

// The table query language of the hosted project's REST interface, as far as the client uses it:
// column filters ("col=eq.v", "neq", "gt", "gte", "lt", "lte", "is.null"), "or=(col.op.v,...)",
// "order=col.asc,col2.desc", "limit" and "select".
class RowQuery {
public:
    explicit RowQuery(const QUrlQuery &query);

    [[nodiscard]] bool matches(const QJsonObject &row) const;
    // The matching rows, ordered, limited and reduced to the selected columns.
    [[nodiscard]] QJsonArray apply(const QJsonArray &rows) const;

private:
    struct Condition {
        QString column;
        QString op;
        QString value;
    };

    [[nodiscard]] static std::optional<Condition> condition(const QString &column, const QString &expression);
    [[nodiscard]] static bool holds(const Condition &condition, const QJsonObject &row);

    QList<Condition> m_all;
    QList<QList<Condition>> m_any;
    QList<std::pair<QString, bool>> m_order;
    int m_limit = -1;
    QStringList m_columns;
};
