/*
 * Lists the stored fields of a busy block and builds blocks in three ways: blank for the store to
 * fill, with the current time, or from given values. No relations are declared: the owner is held
 * as a plain account id.
 */
#include "core/models/sharedbusyblock.h"

#include "platform/clock.h"

using namespace Qt::StringLiterals;

EntityType &SharedBusyBlock::staticEntityType()
{
    static EntityType type = EntityType::make<SharedBusyBlock>(
        u"SharedBusyBlock"_s,
        {
            FieldDescriptor::of<&SharedBusyBlock::m_start>(u"start"_s),
            FieldDescriptor::of<&SharedBusyBlock::m_hasTime>(u"hasTime"_s),
            FieldDescriptor::of<&SharedBusyBlock::m_durationMinutes>(u"durationMinutes"_s),
            FieldDescriptor::of<&SharedBusyBlock::m_modifiedAt>(u"modifiedAt"_s),
            FieldDescriptor::of<&SharedBusyBlock::m_ownerAccountID>(u"ownerAccountID"_s),
        },
        {}, /*uniqueID*/ true);
    return type;
}

SharedBusyBlock::SharedBusyBlock(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

// The clock is read twice, so start and modifiedAt may differ slightly.
SharedBusyBlock::SharedBusyBlock()
    : PersistentModel(staticEntityType())
    , m_start(Clock::now())
    , m_modifiedAt(Clock::now())
{
}

SharedBusyBlock::SharedBusyBlock(const QUuid &id, const QDateTime &start, bool hasTime,
                                 std::optional<int> durationMinutes, const QDateTime &modifiedAt)
    : PersistentModel(staticEntityType())
    , m_start(start)
    , m_hasTime(hasTime)
    , m_durationMinutes(durationMinutes)
    , m_modifiedAt(modifiedAt)
{
    // The id belongs to the base class, so it can't go in the initialiser list. The owner stays
    // empty here until setOwnerAccountID.
    setId(id);
}
