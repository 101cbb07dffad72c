/*
 * Lets through the source's first m_shown top-level rows and raises that limit by one page per
 * timer tick. A new source, a source reset or a new page size goes back to one page and restarts
 * the timer. restart() uses the timer that attach() creates, so attach() has to come first; QML
 * calls classBegin() before it sets properties.
 */
#include "app/detail/leadingrowsmodel.h"

#include "app/viewservices.h"

#include <limits>

namespace {
// About one frame: the view draws what it has before the next page is made.
constexpr std::chrono::milliseconds step { 16 };
constexpr int everyRow = std::numeric_limits<int>::max();
} // namespace

LeadingRowsModel::LeadingRowsModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

LeadingRowsModel::LeadingRowsModel(TimerSource &timers, QObject *parent)
    : QSortFilterProxyModel(parent)
{
    attach(timers);
}

void LeadingRowsModel::classBegin()
{
    attach(ViewServices::of(this).timers());
}

void LeadingRowsModel::attach(TimerSource &timers)
{
    m_growth = timers.createTimer();
    m_growth->setInterval(step);
    connect(m_growth.get(), &Timer::timeout, this, &LeadingRowsModel::showMore);
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, [this] {
        disconnect(m_sourceReset);
        // Lowered before the reset, so the proxy filters the new rows against one page.
        if (QAbstractItemModel *source = sourceModel())
            m_sourceReset = connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &LeadingRowsModel::restart);
        restart();
        invalidateRowsFilter();
    });
}

void LeadingRowsModel::setPageSize(int rows)
{
    if (rows < 1 || rows == m_pageSize)
        return;
    m_pageSize = rows;
    restart();
    invalidateRowsFilter();
    Q_EMIT pageSizeChanged();
}

bool LeadingRowsModel::isComplete() const
{
    return m_shown == everyRow;
}

void LeadingRowsModel::restart()
{
    m_shown = m_pageSize;
    m_growth->start();
}

void LeadingRowsModel::showMore()
{
    if (isComplete())
        return;
    const int sourceRows = sourceModel() ? sourceModel()->rowCount() : 0;
    // With 70 source rows and pages of 30 the limit goes 30, 60, then everyRow, because 90 >= 70.
    // Rows inserted later then pass as well.
    m_shown = m_shown + m_pageSize >= sourceRows ? everyRow : m_shown + m_pageSize;
    if (isComplete())
        m_growth->stop();
    invalidateRowsFilter();
}

bool LeadingRowsModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return !sourceParent.isValid() && sourceRow < m_shown;
}
