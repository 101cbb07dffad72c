#pragma once

#include <QSortFilterProxyModel>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The leading rows of a long list: a page at once, then another page every frame until every
// row is shown, so a view of hundreds of rows does not hold up its first frame. Once complete it
// follows the source whole; a reset of the source starts again from one page.
class LeadingRowsModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize NOTIFY pageSizeChanged)

public:
    explicit LeadingRowsModel(QObject *parent = nullptr);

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
    void restart();

    QMetaObject::Connection m_sourceReset;
    int m_pageSize = 30;
    int m_shown = m_pageSize;
    QTimer m_growth;
};
