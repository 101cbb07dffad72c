#pragma once

#include <QColor>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <memory>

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
    // What a section's header shows. A list has many rows and few headers, so the rows of records
    // pay a pointer for it.
    struct Heading {
        QString title;
        QColor tint;
        int count = 0;
        bool collapsed = false;

        friend bool operator==(const Heading &, const Heading &) = default;
    };

    PersistentModel *record = nullptr;
    QString sectionID;
    std::shared_ptr<const Heading> heading; // a header's; none on a row of a record
    int depth = 0;
    bool expanded = false;

    [[nodiscard]] QString sectionTitle() const { return heading ? heading->title : QString(); }
    [[nodiscard]] QColor sectionTint() const { return heading ? heading->tint : QColor(); }
    [[nodiscard]] int sectionCount() const { return heading ? heading->count : 0; }
    [[nodiscard]] bool collapsed() const { return heading && heading->collapsed; }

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
        row.heading = std::make_shared<const Heading>(Heading { title, tint, count, collapsed });
        return row;
    }

    [[nodiscard]] bool isHeader() const { return record == nullptr; }
    [[nodiscard]] ListRowKey key() const { return { record, record ? QString() : sectionID }; }
    [[nodiscard]] bool isSameRow(const ListRow &other) const
    {
        return record == other.record && (record || sectionID == other.sectionID);
    }

    friend bool operator==(const ListRow &a, const ListRow &b)
    {
        const bool sameHeading = a.heading == b.heading || (a.heading && b.heading && *a.heading == *b.heading);
        return a.record == b.record && a.sectionID == b.sectionID && sameHeading && a.depth == b.depth
            && a.expanded == b.expanded;
    }
};
