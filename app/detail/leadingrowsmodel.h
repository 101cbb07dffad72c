#pragma once

#include "platform/timer.h"

#include <QQmlParserStatus>
#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The leading rows of a long list: a page at once, then another page every frame until every
// row is shown, so a view of hundreds of rows does not hold up its first frame. Once complete it
// follows the source whole; a reset of the source starts again from one page.
class LeadingRowsModel : public QSortFilterProxyModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize NOTIFY pageSizeChanged)

public:
    // Made by QML: takes its timers from the view services in classBegin().
    explicit LeadingRowsModel(QObject *parent = nullptr);
    // Steps on the given timers.
    explicit LeadingRowsModel(TimerSource &timers, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] int pageSize() const { return m_pageSize; }
    void setPageSize(int rows);
    [[nodiscard]] bool isComplete() const;
    // Shows one more page; what each frame's step does.
    void showMore();

Q_SIGNALS:
    void pageSizeChanged();

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    void attach(TimerSource &timers);
    void restart();

    QMetaObject::Connection m_sourceReset;
    int m_pageSize = 30;
    int m_shown = m_pageSize;
    std::unique_ptr<Timer> m_growth;
};
