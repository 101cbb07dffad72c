#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

struct EntityType;
struct FieldCodec;
struct sqlite3_stmt;

// Where each value of a record type's row sits in a batch, and which of its to-one links the row
// names a target of (the columns after the fields).
struct RowLayout {
    explicit RowLayout(const EntityType &type);

    // Texts wait in a batch as their UTF-8 bytes and become strings on the loader's thread: a
    // string made on the reader's thread would take its memory from the reader's own heap, whose
    // pages are not made ready ahead of the load.
    enum class Staging : quint8 { Value, Text, OptionalText };
    // Where a text's bytes wait in the batch; a column with no value has a null text.
    struct StagedText {
        size_t offset;
        size_t size;
        bool isNull;
    };

    const EntityType *type;
    std::vector<QMetaType> fieldTypes;
    std::vector<Staging> staging;
    std::vector<const FieldCodec *> codecs;
    std::vector<size_t> offsets;
    size_t rowBytes = 0;
    std::vector<int> linkRelations;
};

// Rows of one table decoded into plain values: a record type's rows (key, fields and link
// targets) or a join table's pairs of keys. The reader fills a batch on its thread, the loader
// moves the values out on its own, and the batch is filled again in place: its values are made
// once per load, not once per row.
class RowBatch {
public:
    explicit RowBatch(size_t capacity);
    ~RowBatch();
    RowBatch(const RowBatch &) = delete;
    RowBatch &operator=(const RowBatch &) = delete;

    // Empties the batch for rows of a record type, or for the pairs of one many-to-many relation.
    void startRecords(const RowLayout &layout);
    void startJoins(int ownerType, int relation);
    // Decodes the statement's current row, laid out as the record type's columns.
    void appendRecord(sqlite3_stmt *statement);
    void appendJoin(qint64 ownerKey, qint64 targetKey);

    [[nodiscard]] bool isFull() const { return m_size == m_capacity; }
    [[nodiscard]] size_t size() const { return m_size; }
    [[nodiscard]] bool holdsJoins() const { return m_joinRelation >= 0; }

    // Rows of a record type.
    [[nodiscard]] const RowLayout &layout() const { return *m_layout; }
    [[nodiscard]] qint64 key(size_t row) const { return m_keys[row]; }
    // The field's value, for the loader to move out of before it takes the next one.
    [[nodiscard]] void *takeValue(size_t row, size_t field);
    [[nodiscard]] std::optional<qint64> link(size_t row, size_t index) const
    {
        return m_links[row * m_layout->linkRelations.size() + index];
    }

    // Pairs of a join table: the owner's key is key(row).
    [[nodiscard]] int joinOwnerType() const { return m_joinOwnerType; }
    [[nodiscard]] int joinRelation() const { return m_joinRelation; }
    [[nodiscard]] qint64 joinTarget(size_t row) const { return m_targets[row]; }

private:
    [[nodiscard]] void *slot(size_t row, size_t field)
    {
        return m_values.get() + row * m_layout->rowBytes + m_layout->offsets[field];
    }
    void stageText(sqlite3_stmt *statement, int column, void *slot);
    [[nodiscard]] QString textOf(const RowLayout::StagedText &staged) const;
    void destroyValues();

    size_t m_capacity;
    size_t m_size = 0;
    const RowLayout *m_layout = nullptr; // the type whose values are constructed
    size_t m_constructedRows = 0;
    std::unique_ptr<std::byte[]> m_values;
    size_t m_valueBytes = 0;
    std::vector<char> m_utf8;
    QString m_text;
    std::optional<QString> m_optionalText;
    std::vector<qint64> m_keys;
    std::vector<std::optional<qint64>> m_links;
    std::vector<qint64> m_targets;
    int m_joinOwnerType = -1;
    int m_joinRelation = -1;
};
