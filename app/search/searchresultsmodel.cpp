/*
 * Flattens search sections into one list of rows for QML while keeping two numberings apart: rows,
 * which count headers, and results, which do not. setSections() rebuilds the rows, the results and
 * the map between them inside one model reset. data() answers for headers itself and takes the
 * wording of results from SearchRowTexts. The query is stored along with the results, so the
 * highlighted part of a title belongs to the search that found it.
 */
#include "app/search/searchresultsmodel.h"

#include "app/search/searchrowtexts.h"
#include "core/models/taskitem.h"
#include "core/services/search/searchhighlight.h"
#include "core/support/colorhex.h"

#include <QColor>

SearchResultsModel::SearchResultsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void SearchResultsModel::setSections(const QList<SearchSection> &sections, const QString &query)
{
    beginResetModel();
    m_rows.clear();
    m_results.clear();
    m_rowOfResult.clear();
    m_query = query;
    for (const SearchSection &section : sections) {
        m_rows.append({ section.title, -1 });
        for (const SearchResult &result : section.results) {
            // Read before the row is appended, so the current size is the row this result is about
            // to get. Two sections with two results and one result give the rows header, 0, 1,
            // header, 2, and this map holds 1, 2, 4.
            m_rowOfResult.append(int(m_rows.size()));
            m_rows.append({ {}, int(m_results.size()) });
            m_results.append(result);
        }
    }
    endResetModel();
    // The count property has its own notify signal; a model reset alone would not update bindings
    // to it.
    Q_EMIT countChanged();
}

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SearchResultsModel::rowOfResult(int resultIndex) const
{
    return resultIndex >= 0 && resultIndex < m_rowOfResult.size() ? m_rowOfResult.at(resultIndex) : -1;
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    if (role == IsHeaderRole)
        return row.resultIndex < 0;
    if (role == ResultIndexRole)
        return row.resultIndex;
    // Headers answer only the title role beyond the two above. Returning here also keeps their -1
    // from being used as an index into the results.
    if (row.resultIndex < 0)
        return role == TitleRole ? QVariant(row.header) : QVariant();

    const SearchResult &result = m_results.at(row.resultIndex);
    switch (role) {
    case TitleRole:
        return SearchRowTexts::displayTitle(result);
    case TitleBeforeRole:
        // This role and the next two split the same display title, so the three pieces fit
        // together in the row.
        return SearchHighlight::split(SearchRowTexts::displayTitle(result), m_query).before;
    case TitleMatchRole:
        return SearchHighlight::split(SearchRowTexts::displayTitle(result), m_query).match;
    case TitleAfterRole:
        return SearchHighlight::split(SearchRowTexts::displayTitle(result), m_query).after;
    case IconStyleRole:
        return int(result.kind == SearchResultKind::Task        ? IconStyle::Check
                       : result.kind == SearchResultKind::Event ? IconStyle::Dot
                                                                : IconStyle::Tile);
    case SymbolRole:
        return SearchRowTexts::symbol(result);
    case TintRole: {
        const QString hex = SearchRowTexts::tintHex(result);
        // An invalid colour stands for no tint of its own; UsesAccentRole is true in exactly that
        // case, so a delegate can choose the accent instead.
        return hex.isEmpty() ? QColor() : ColorHex::color(hex);
    }
    case UsesAccentRole:
        return SearchRowTexts::tintHex(result).isEmpty();
    case IsCompletedRole:
        return result.kind == SearchResultKind::Task && result.as<TaskItem>()->isCompleted();
    case PriorityRole:
        // Results other than tasks report 0, which lets a delegate read the role without checking
        // the kind.
        return result.kind == SearchResultKind::Task ? result.as<TaskItem>()->priority() : 0;
    case SubtitleRole:
        return SearchRowTexts::subtitle(result);
    case DetailFirstRole:
        return SearchRowTexts::detailFirst(result);
    case DetailSecondRole:
        return SearchRowTexts::detailSecond(result);
    case IsOverdueRole:
        return SearchRowTexts::isOverdue(result);
    case SpokenDescriptionRole:
        return SearchRowTexts::spokenDescription(result);
    default:
        return {};
    }
}

QHash<int, QByteArray> SearchResultsModel::roleNames() const
{
    return {
        { IsHeaderRole, "isHeader" },
        { TitleRole, "title" },
        { TitleBeforeRole, "titleBefore" },
        { TitleMatchRole, "titleMatch" },
        { TitleAfterRole, "titleAfter" },
        { ResultIndexRole, "resultIndex" },
        { IconStyleRole, "iconStyle" },
        { SymbolRole, "symbol" },
        { TintRole, "tint" },
        { UsesAccentRole, "usesAccent" },
        { IsCompletedRole, "isCompleted" },
        { PriorityRole, "priority" },
        { SubtitleRole, "subtitle" },
        { DetailFirstRole, "detailFirst" },
        { DetailSecondRole, "detailSecond" },
        { IsOverdueRole, "isOverdue" },
        { SpokenDescriptionRole, "spokenDescription" },
    };
}
