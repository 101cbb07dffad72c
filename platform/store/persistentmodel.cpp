#include "platform/store/persistentmodel.h"

#include "platform/log.h"
#include "platform/store/modelcontext.h"
#include "platform/store/qmlform.h"

using namespace Qt::StringLiterals;

namespace {
void rawAppend(QList<PersistentModel *> &slot, PersistentModel *record)
{
    if (!slot.contains(record))
        slot.append(record);
}
} // namespace

PersistentModel::PersistentModel(EntityType &type)
    : m_type((type.resolveRelations(), type))
    , m_id(QUuid::createUuid())
    , m_relations(type.relations.size())
{
}

PersistentModel::PersistentModel(EntityType &type, const LoadingTag &)
    : m_type((type.resolveRelations(), type))
    , m_relations(type.relations.size())
{
}

PersistentModel::~PersistentModel()
{
    // An uninserted record that dies takes itself out of every record it was related to.
    for (size_t r = 0; r < m_relations.size(); ++r) {
        const RelationDescriptor &relation = m_type.relations[r];
        for (PersistentModel *other : std::exchange(m_relations[r], {})) {
            if (other == this)
                continue;
            other->m_relations[size_t(relation.inverseIndex)].removeAll(this);
            relinked(r, other);
        }
    }
}

FieldDescriptor PersistentModel::idField()
{
    return FieldDescriptor::of<&PersistentModel::m_id>(u"id"_s);
}

QString PersistentModel::idForQml() const
{
    return QmlForm::of(m_id);
}

void PersistentModel::setId(const QUuid &id)
{
    if (m_id == id)
        return;
    const QUuid previous = m_id;
    m_id = id;
    markChanged("id");
    if (m_context)
        m_context->recordIdChanged(this, previous);
}

void PersistentModel::markChanged(const char *property)
{
    m_dirty = true;
    Q_EMIT changed();
    if (m_context)
        m_context->recordChanged(this, property);
}

void PersistentModel::markRelinked(size_t relation)
{
    m_dirty = true;
    Q_EMIT changed();
    if (m_context)
        m_context->recordRelinked(this, relation);
}

void PersistentModel::relinked(size_t relation, PersistentModel *other)
{
    if (!other->m_context || other->m_deleted)
        return;
    // The other side may hold the persisted link: a key column, or the join rows it owns.
    const RelationDescriptor &descriptor = m_type.relations[relation];
    if (descriptor.isManyToMany() && !descriptor.persistsLink)
        other->m_joinDirty = true;
    other->markRelinked(size_t(descriptor.inverseIndex));
}

bool PersistentModel::closesLoop(size_t relation, const PersistentModel &target) const
{
    // The links already form trees (a loop is refused here and broken when a file opens), so
    // both the walk up from target and the walk down from this record end. Taking them in turns
    // costs twice the shorter one, which keeps building a deep chain from either end linear.
    const size_t below = size_t(m_type.relations[relation].inverseIndex);
    const PersistentModel *up = &target;
    QList<const PersistentModel *> down { this };
    for (qsizetype next = 0; up && next < down.size(); ++next) {
        if (up == this)
            return true;
        up = up->toOne(int(relation));
        for (const PersistentModel *child : down.at(next)->m_relations[below]) {
            if (child == &target)
                return true;
            down.append(child);
        }
    }
    return false;
}

void PersistentModel::prefetchLinks() const
{
    for (const QList<PersistentModel *> &links : m_relations) {
        if (!links.isEmpty())
            __builtin_prefetch(links.constData());
    }
}

PersistentModel *PersistentModel::toOne(int relation) const
{
    const QList<PersistentModel *> &slot = m_relations[size_t(relation)];
    return slot.isEmpty() ? nullptr : slot.constFirst();
}

void PersistentModel::setToOne(int relation, PersistentModel *target)
{
    PersistentModel *previous = toOne(relation);
    if (previous == target || m_deleted || (target && target->m_deleted))
        return;
    const RelationDescriptor &descriptor = m_type.relations[size_t(relation)];
    if (target && descriptor.targetType == &m_type && closesLoop(size_t(relation), *target)) {
        qCWarning(lcStore) << "refused a link that would put a" << m_type.name << "below itself";
        return;
    }
    const size_t inverse = size_t(descriptor.inverseIndex);
    if (previous) {
        previous->m_relations[inverse].removeAll(this);
        previous->markRelinked(inverse);
    }
    if (target) {
        const RelationDescriptor &back = target->m_type.relations[inverse];
        if (back.kind == RelationKind::ToOne) {
            // One-to-one: the target leaves whatever it pointed at before.
            if (PersistentModel *stale = target->toOne(int(inverse)); stale && stale != this)
                stale->setToOne(relation, nullptr);
            target->m_relations[inverse] = { this };
        } else {
            rawAppend(target->m_relations[inverse], this);
        }
        m_relations[size_t(relation)] = { target };
        target->markRelinked(inverse);
    } else {
        m_relations[size_t(relation)].clear();
    }
    markRelinked(size_t(relation));
}

void PersistentModel::addToMany(int relation, PersistentModel *target)
{
    if (!target || m_deleted || target->m_deleted)
        return;
    const RelationDescriptor &descriptor = m_type.relations[size_t(relation)];
    const size_t inverse = size_t(descriptor.inverseIndex);
    if (target->m_type.relations[inverse].kind == RelationKind::ToOne) {
        target->setToOne(int(inverse), this);
        return;
    }
    if (m_relations[size_t(relation)].contains(target))
        return;
    m_relations[size_t(relation)].append(target);
    rawAppend(target->m_relations[inverse], this);
    (descriptor.persistsLink ? this : target)->m_joinDirty = true;
    markRelinked(size_t(relation));
    target->markRelinked(inverse);
}

void PersistentModel::removeFromMany(int relation, PersistentModel *target)
{
    if (!target || !m_relations[size_t(relation)].contains(target))
        return;
    const RelationDescriptor &descriptor = m_type.relations[size_t(relation)];
    const size_t inverse = size_t(descriptor.inverseIndex);
    if (target->m_type.relations[inverse].kind == RelationKind::ToOne) {
        target->setToOne(int(inverse), nullptr);
        return;
    }
    m_relations[size_t(relation)].removeAll(target);
    target->m_relations[inverse].removeAll(this);
    (descriptor.persistsLink ? this : target)->m_joinDirty = true;
    markRelinked(size_t(relation));
    target->markRelinked(inverse);
}

void PersistentModel::replaceToMany(int relation, const QList<PersistentModel *> &targets)
{
    const QList<PersistentModel *> current = toMany(relation);
    for (PersistentModel *record : current) {
        if (!targets.contains(record))
            removeFromMany(relation, record);
    }
    for (PersistentModel *record : targets)
        addToMany(relation, record);
}
