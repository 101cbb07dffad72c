#pragma once

#include <QColor>
#include <QHashFunctions>
#include <QList>
#include <QString>

class PersistentModel;

// What stays the same while a row of a list changes: its record, or the section it heads.
struct ListRowKey {
    const PersistentModel *record = nullptr;
    QString header;

    friend bool operator==(const ListRowKey &, const ListRowKey &) = default;
    friend size_t qHash(const ListRowKey &key, size_t seed = 0) { return qHashMulti(seed, key.record, key.header); }
};

// One row of a LiveQueryModel. A query's rows are records; computed rows are also the headers of
// sections (no record), records nested at a depth under an expanded one, and the section each
// row belongs to.
struct ListRow {
    PersistentModel *record = nullptr;
    QString sectionID;
    QString sectionTitle;
    QColor sectionTint;
    int sectionCount = 0;
    bool collapsed = false;
    int depth = 0;
    bool expanded = false;

    // The row of a record, in a section and nested at a depth.
    [[nodiscard]] static ListRow of(PersistentModel *record, const QString &sectionID = {}, int depth = 0,
                                    bool expanded = false)
    {
        ListRow row;
        row.record = record;
        row.sectionID = sectionID;
        row.depth = depth;
        row.expanded = expanded;
        return row;
    }
    // The rows of the records, in their order, outside any section.
    template<typename T> [[nodiscard]] static QList<ListRow> ofEach(const QList<T *> &records)
    {
        QList<ListRow> rows;
        rows.reserve(records.size());
        for (T *record : records)
            rows.append(of(record));
        return rows;
    }
    // The header of a section of count records.
    [[nodiscard]] static ListRow header(const QString &sectionID, const QString &title, const QColor &tint, int count,
                                        bool collapsed)
    {
        ListRow row;
        row.sectionID = sectionID;
        row.sectionTitle = title;
        row.sectionTint = tint;
        row.sectionCount = count;
        row.collapsed = collapsed;
        return row;
    }

    [[nodiscard]] bool isHeader() const { return record == nullptr; }
    [[nodiscard]] ListRowKey key() const { return { record, record ? QString() : sectionID }; }
    [[nodiscard]] bool isSameRow(const ListRow &other) const
    {
        return record == other.record && (record || sectionID == other.sectionID);
    }

    friend bool operator==(const ListRow &, const ListRow &) = default;
};
