/*
 * Lays out a record type's row as raw bytes and fills, reads back and reuses a block of such rows.
 * RowLayout fixes the offsets and codecs; startRecords or startJoins then empties the batch for
 * one kind of row, the append methods fill it up to its capacity, and takeValue hands out the
 * fields. Values stay constructed between fillings, and a batch points to its layout until another
 * replaces it, so the layout must outlive that use.
 */
#include "platform/store/rowbatch.h"

#include "platform/store/entitytype.h"
#include "platform/store/fieldcodec.h"

#include <sqlite3.h>

namespace {
size_t alignedTo(size_t bytes, size_t alignment)
{
    // Rounds up to a multiple of alignment: 13 bytes at alignment 8 give 20 / 8 * 8 = 16.
    return (bytes + alignment - 1) / alignment * alignment;
}
} // namespace

RowLayout::RowLayout(const EntityType &type)
    : type(&type)
{
    for (const FieldDescriptor &field : type.fields) {
        const Staging how = field.type == QMetaType::fromType<QString>()  ? Staging::Text
            : field.type == QMetaType::fromType<std::optional<QString>>() ? Staging::OptionalText
                                                                          : Staging::Value;
        const bool isText = how != Staging::Value;
        offsets.push_back(alignedTo(rowBytes, isText ? alignof(StagedText) : field.type.alignOf()));
        rowBytes = offsets.back() + (isText ? sizeof(StagedText) : field.type.sizeOf());
        fieldTypes.push_back(field.type);
        staging.push_back(how);
        codecs.push_back(fieldCodec(field.type));
    }
    // Rows lie back to back, so a row's size has to be a multiple of the strictest alignment for
    // the offsets to hold in every row, not just the first.
    rowBytes = alignedTo(rowBytes, alignof(std::max_align_t));
    for (size_t r = 0; r < type.relations.size(); ++r) {
        if (type.relations[r].kind == RelationKind::ToOne && type.relations[r].persistsLink)
            linkRelations.push_back(int(r));
    }
}

RowBatch::RowBatch(size_t capacity)
    : m_capacity(capacity)
    , m_keys(capacity)
{
}

RowBatch::~RowBatch()
{
    destroyValues();
}

void RowBatch::destroyValues()
{
    if (!m_layout)
        return;
    // Only rows that were reached hold values. Staged texts are plain numbers and need no
    // destructor.
    for (size_t row = 0; row < m_constructedRows; ++row) {
        for (size_t f = 0; f < m_layout->fieldTypes.size(); ++f) {
            if (m_layout->staging[f] == RowLayout::Staging::Value)
                m_layout->fieldTypes[f].destruct(slot(row, f));
        }
    }
    m_constructedRows = 0;
    m_layout = nullptr;
}

void RowBatch::startRecords(const RowLayout &layout)
{
    // The same layout again keeps its constructed values for appendRecord to overwrite. For
    // another one, the old values must be destroyed first, while their layout and memory are still
    // there.
    if (m_layout != &layout) {
        destroyValues();
        // new[] of bytes is aligned for any field type.
        if (const size_t bytes = layout.rowBytes * m_capacity; bytes > m_valueBytes) {
            m_values = std::make_unique_for_overwrite<std::byte[]>(bytes);
            m_valueBytes = bytes;
        }
        m_layout = &layout;
    }
    m_utf8.clear();
    m_links.resize(m_capacity * layout.linkRelations.size());
    m_joinOwnerType = -1;
    m_joinRelation = -1;
    m_size = 0;
}

void RowBatch::startJoins(int ownerType, int relation)
{
    m_targets.resize(m_capacity);
    m_joinOwnerType = ownerType;
    m_joinRelation = relation;
    m_size = 0;
}

void RowBatch::appendRecord(sqlite3_stmt *statement)
{
    Q_ASSERT(!isFull() && !holdsJoins());
    const size_t row = m_size++;
    const size_t fieldCount = m_layout->fieldTypes.size();
    // Rows fill in order from 0, so a row is constructed the first time the batch gets that far
    // and only overwritten in later fillings.
    if (row == m_constructedRows) {
        for (size_t f = 0; f < fieldCount; ++f) {
            if (m_layout->staging[f] == RowLayout::Staging::Value)
                m_layout->fieldTypes[f].construct(slot(row, f));
        }
        ++m_constructedRows;
    }
    // Column 0 is the key, the fields start at column 1 and the links follow them: with 5 fields,
    // the first link is column 6.
    m_keys[row] = sqlite3_column_int64(statement, 0);
    for (size_t f = 0; f < fieldCount; ++f) {
        if (m_layout->staging[f] == RowLayout::Staging::Value)
            m_layout->codecs[f]->read(statement, int(f) + 1, slot(row, f));
        else
            stageText(statement, int(f) + 1, slot(row, f));
    }
    const size_t linkCount = m_layout->linkRelations.size();
    for (size_t l = 0; l < linkCount; ++l) {
        const int column = int(fieldCount + l) + 1;
        // A null column would read as the integer 0, so its type is checked to tell no link from a
        // key.
        m_links[row * linkCount + l] = sqlite3_column_type(statement, column) == SQLITE_NULL
            ? std::nullopt
            : std::optional(sqlite3_column_int64(statement, column));
    }
}

void RowBatch::stageText(sqlite3_stmt *statement, int column, void *slot)
{
    // The text is asked for before its size, since that call may convert the column to UTF-8 and
    // the size must be that of the converted bytes. SQLite's pointer does not outlast the next
    // step, so the bytes are copied.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    const auto size = size_t(sqlite3_column_bytes(statement, column));
    auto &staged = *static_cast<RowLayout::StagedText *>(slot);
    // An offset rather than a pointer, because m_utf8 may move as it grows.
    staged = { m_utf8.size(), size, text == nullptr };
    m_utf8.insert(m_utf8.end(), text, text + size);
}

QString RowBatch::textOf(const RowLayout::StagedText &staged) const
{
    // The same conversion as a text read straight from the statement, a null one included.
    if (staged.isNull)
        return QString::fromUtf8(nullptr, 0);
    return QString::fromUtf8(staged.size ? m_utf8.data() + staged.offset : "", qsizetype(staged.size));
}

void *RowBatch::takeValue(size_t row, size_t field)
{
    void *const value = slot(row, field);
    switch (m_layout->staging[field]) {
    case RowLayout::Staging::Value:
        return value;
    case RowLayout::Staging::Text:
        // All text fields share this one string, so the next text taken overwrites it.
        m_text = textOf(*static_cast<const RowLayout::StagedText *>(value));
        return &m_text;
    case RowLayout::Staging::OptionalText: {
        const auto &staged = *static_cast<const RowLayout::StagedText *>(value);
        m_optionalText = staged.isNull ? std::nullopt : std::optional(textOf(staged));
        return &m_optionalText;
    }
    }
    Q_UNREACHABLE();
}

void RowBatch::appendJoin(qint64 ownerKey, qint64 targetKey)
{
    Q_ASSERT(!isFull() && holdsJoins());
    m_keys[m_size] = ownerKey;
    m_targets[m_size] = targetKey;
    ++m_size;
}
