#pragma once

#include "core/services/search/searchresult.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The search overlay's list: each section's header followed by its results. Results are numbered
// in list order without the headers, as the keyboard selection counts them.
class SearchResultsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the search overlay's controller")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        TitleRole,
        TitleBeforeRole,
        TitleMatchRole,
        TitleAfterRole,
        ResultIndexRole,
        IconStyleRole,
        SymbolRole,
        TintRole,
        UsesAccentRole,
        IsCompletedRole,
        PriorityRole,
        SubtitleRole,
        DetailFirstRole,
        DetailSecondRole,
        IsOverdueRole,
        SpokenDescriptionRole,
    };
    Q_ENUM(Role)
    // How a row's leading icon is drawn: a task's circle, an event's calendar dot, a tinted tile.
    enum class IconStyle { Check, Dot, Tile };
    Q_ENUM(IconStyle)

    explicit SearchResultsModel(QObject *parent = nullptr);

    // Shows these sections, the query marked in each title.
    void setSections(const QList<SearchSection> &sections, const QString &query);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The results in list order.
    [[nodiscard]] const QList<SearchResult> &results() const { return m_results; }
    // The row of the result at this position; -1 outside.
    [[nodiscard]] int rowOfResult(int resultIndex) const;

Q_SIGNALS:
    void countChanged();

private:
    struct Row {
        QString header;
        // -1 for a header.
        int resultIndex = -1;
    };

    QList<Row> m_rows;
    QList<SearchResult> m_results;
    QList<int> m_rowOfResult;
    QString m_query;
};
