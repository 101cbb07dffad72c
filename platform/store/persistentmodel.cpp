/*
 * Keeps both ends of a relation in step as records are linked, moved and destroyed. A record
 * stores its own side in m_links, and attach() and detach() edit one side only, so their callers
 * must handle the other. Where one end is to-one, addToMany() and removeFromMany() hand the work
 * to setToOne(); many-to-many links they edit themselves. An edit sets the dirty flag, announces
 * the change and then tells the context, if there is one, so records can be linked before they are
 * inserted.
 */
#include "platform/store/persistentmodel.h"

#include "platform/log.h"
#include "platform/store/modelcontext.h"
#include "platform/store/qmlform.h"
#include "platform/store/recordedit.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

PersistentModel::PersistentModel(EntityType &type)
    : m_type((type.resolveRelations(), type))
    , m_id(QUuid::createUuid())
{
}

// Makes no id, so one has to be set before ModelContext::adoptLoaded() indexes the record by it.
PersistentModel::PersistentModel(EntityType &type, const LoadingTag &)
    : m_type((type.resolveRelations(), type))
{
}

PersistentModel::~PersistentModel()
{
    // An inserted record goes with its whole context, which has already taken its records out of
    // every record outside it: the others go too, so there is nobody to detach from.
    if (m_context) {
        // Frees this record's lists without following them, since the records they name may
        // already be destroyed.
        releaseLinks();
        return;
    }
    if (m_linksReleased)
        return;
    // An uninserted record that dies takes itself out of every record it was related to.
    for (size_t r = 0; r < m_type.relations.size(); ++r) {
        const RelationDescriptor &relation = m_type.relations[r];
        for (PersistentModel *other : takeLinked(r)) {
            if (other == this)
                continue;
            other->detach(size_t(relation.inverseIndex), this);
            // A survivor that lives in a context is queued there, so that the lost link reaches
            // its next save.
            relinked(r, other);
        }
    }
    releaseLinks();
}

bool PersistentModel::isToMany(size_t relation) const
{
    return m_type.relations[relation].kind == RelationKind::ToMany;
}

std::span<PersistentModel *const> PersistentModel::toMany(int relation) const
{
    Q_ASSERT(isToMany(size_t(relation)));
    return LinkList::members(m_links[size_t(relation)]);
}

// A to-one slot is shown as an array of one, or as an empty span when null, so callers can loop
// over both kinds alike. The span views the record's own storage and must not be used after that
// relation is edited.
std::span<PersistentModel *const> PersistentModel::linked(size_t relation) const
{
    const LinkList::Slot &slot = m_links[relation];
    if (!isToMany(relation))
        return { &slot, slot ? 1u : 0u };
    return LinkList::members(slot);
}

bool PersistentModel::isLinked(size_t relation, const PersistentModel *target) const
{
    const std::span<PersistentModel *const> targets = linked(relation);
    return std::find(targets.begin(), targets.end(), target) != targets.end();
}

void PersistentModel::attach(size_t relation, PersistentModel *target)
{
    if (m_context != target->m_context)
        noteLinkOutside(*target);
    LinkList::Slot &slot = m_links[relation];
    if (!isToMany(relation)) {
        slot = target;
        return;
    }
    LinkList::append(slot, target);
}

// A record enters its context's list once and stays there even when the link is gone. A side with
// no context has no list; its own destructor detaches it.
void PersistentModel::noteLinkOutside(PersistentModel &target)
{
    for (PersistentModel *side : { this, &target }) {
        if (side->m_context && !side->m_linkedOutside) {
            side->m_linkedOutside = true;
            side->m_context->m_linkedOutside.append(side);
        }
    }
}

void PersistentModel::detach(size_t relation, const PersistentModel *target)
{
    LinkList::Slot &slot = m_links[relation];
    if (!isToMany(relation)) {
        if (slot == target)
            slot = nullptr;
    } else {
        LinkList::removeAll(slot, target);
    }
}

QList<PersistentModel *> PersistentModel::takeLinked(size_t relation)
{
    LinkList::Slot &slot = m_links[relation];
    if (!isToMany(relation))
        return slot ? QList<PersistentModel *> { std::exchange(slot, nullptr) } : QList<PersistentModel *> {};
    return LinkList::take(slot);
}

void PersistentModel::releaseLinks()
{
    if (m_linksReleased)
        return;
    for (size_t r = 0; r < m_type.relations.size(); ++r) {
        if (isToMany(r))
            LinkList::free(m_links[r]);
        else
            m_links[r] = nullptr;
    }
    m_linksReleased = true;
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
    // Follows the assignment so that changed() handlers read the new id. The context still indexes
    // the record under previous and needs it to remove that entry.
    markChanged("id");
    if (m_context)
        m_context->recordIdChanged(this, previous);
}

void PersistentModel::markChanged(const char *property)
{
    m_dirty = true;
    announceChange();
    if (m_context)
        m_context->recordChanged(this, property);
}

void PersistentModel::announceChange()
{
    // Qt drops signals emitted while blocked, so the change is noted with RecordEdit instead.
    if (signalsBlocked())
        RecordEdit::noteHeldChange(*this);
    else
        Q_EMIT changed();
}

void PersistentModel::markRelinked(size_t relation)
{
    m_dirty = true;
    announceChange();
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

// Tells whether this record, put below target, would end up below itself. With B below A and C
// below B, linking A below C goes: up moves from C to B while down gains B; then up moves to A
// while B's child C proves to be the target, giving true. For a record without children, down is
// used up after one round, however deep target lies.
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
        for (const PersistentModel *child : down.at(next)->linked(below)) {
            if (child == &target)
                return true;
            down.append(child);
        }
    }
    return false;
}

void PersistentModel::prefetchLinks() const
{
    // A to-one slot holds its target already, and so does a to-many side of one member; only a
    // larger side keeps its members elsewhere, in one block with its count.
    for (size_t relation = 0; relation < m_type.relations.size(); ++relation) {
        if (isToMany(relation))
            LinkList::prefetch(m_links[relation]);
    }
}

PersistentModel *PersistentModel::toOne(int relation) const
{
    Q_ASSERT(!isToMany(size_t(relation)));
    return m_links[size_t(relation)];
}

void PersistentModel::setToOne(int relation, PersistentModel *target)
{
    PersistentModel *previous = toOne(relation);
    if (previous == target || m_deleted || (target && target->m_deleted))
        return;
    const RelationDescriptor &descriptor = m_type.relations[size_t(relation)];
    // Only a relation to the record's own type can loop. The test runs before the old link is cut,
    // so a refusal leaves everything as it was.
    if (target && descriptor.targetType == &m_type && closesLoop(size_t(relation), *target)) {
        qCWarning(lcStore) << "refused a link that would put a" << m_type.name << "below itself";
        return;
    }
    const size_t inverse = size_t(descriptor.inverseIndex);
    if (previous) {
        previous->detach(inverse, this);
        previous->markRelinked(inverse);
    }
    if (target) {
        const RelationDescriptor &back = target->m_type.relations[inverse];
        // If X points at T and this record now takes T, X is set to null first, which clears both
        // ends of the old pair, and then T is attached here.
        if (back.kind == RelationKind::ToOne) {
            // One-to-one: the target leaves whatever it pointed at before.
            if (PersistentModel *stale = target->toOne(int(inverse)); stale && stale != this)
                stale->setToOne(relation, nullptr);
            target->attach(inverse, this);
        } else if (!target->isLinked(inverse, this)) {
            target->attach(inverse, this);
        }
    }
    // Both ends are in place before the target and this record are marked, so their changed()
    // handlers see the finished link.
    m_links[size_t(relation)] = target;
    if (target)
        target->markRelinked(inverse);
    markRelinked(size_t(relation));
}

void PersistentModel::addToMany(int relation, PersistentModel *target)
{
    if (!target || m_deleted || target->m_deleted)
        return;
    const RelationDescriptor &descriptor = m_type.relations[size_t(relation)];
    const size_t inverse = size_t(descriptor.inverseIndex);
    // The to-one end decides here: setToOne() takes target from its former owner and fills both
    // sides.
    if (target->m_type.relations[inverse].kind == RelationKind::ToOne) {
        target->setToOne(int(inverse), this);
        return;
    }
    if (isLinked(size_t(relation), target))
        return;
    attach(size_t(relation), target);
    // When a relation is its own inverse and a record is added to itself, the first attach() has
    // filled both sides already.
    if (!target->isLinked(inverse, this))
        target->attach(inverse, this);
    (descriptor.persistsLink ? this : target)->m_joinDirty = true;
    markRelinked(size_t(relation));
    target->markRelinked(inverse);
}

void PersistentModel::removeFromMany(int relation, PersistentModel *target)
{
    if (!target || !isLinked(size_t(relation), target))
        return;
    const RelationDescriptor &descriptor = m_type.relations[size_t(relation)];
    const size_t inverse = size_t(descriptor.inverseIndex);
    if (target->m_type.relations[inverse].kind == RelationKind::ToOne) {
        target->setToOne(int(inverse), nullptr);
        return;
    }
    detach(size_t(relation), target);
    target->detach(inverse, this);
    (descriptor.persistsLink ? this : target)->m_joinDirty = true;
    markRelinked(size_t(relation));
    target->markRelinked(inverse);
}

void PersistentModel::replaceToMany(int relation, const QList<PersistentModel *> &targets)
{
    const std::span<PersistentModel *const> linkedNow = toMany(relation);
    // A copy, since removeFromMany() edits the storage that linkedNow views. Going from A, B, C to
    // B, D removes A and C and adds D; B is left alone and not marked.
    const QList<PersistentModel *> current(linkedNow.begin(), linkedNow.end());
    for (PersistentModel *record : current) {
        if (!targets.contains(record))
            removeFromMany(relation, record);
    }
    for (PersistentModel *record : targets)
        addToMany(relation, record);
}
