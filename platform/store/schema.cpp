/*
 * Readies the record types of a store for use and records whatever is wrong with their
 * definitions. The constructor numbers the types, then describes each in turn: its relations are
 * resolved, the side of a relation that persists the link is chosen, and its field table is
 * compared with its meta-object. The types are changed in place through their pointers. A finding
 * never stops the work; it is appended to the problem list, so one pass gathers them all.
 */
#include "platform/store/schema.h"

#include "platform/store/fieldcodec.h"
#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QMetaProperty>
#include <algorithm>

using namespace Qt::StringLiterals;

Schema::Schema(QString version, std::vector<EntityType *> types)
    : m_version(std::move(version))
    , m_types(std::move(types))
{
    // Every type needs its index before the first one is described, because describe() compares a
    // type's index with that of a relation's target, which may stand later in the list.
    for (size_t i = 0; i < m_types.size(); ++i)
        m_types[i]->registrationIndex = int(i);
    for (EntityType *type : m_types)
        describe(*type);
}

void Schema::describe(EntityType &type)
{
    type.resolveRelations();
    for (RelationDescriptor &relation : type.relations) {
        if (relation.inverseIndex < 0) {
            m_problems.append(type.name + u'.' + relation.name + u" has no inverse"_s);
            continue;
        }
        // Only the kind and name of the other side are read, not its persistsLink, which its own
        // describe() call may not have set yet.
        const RelationDescriptor &back = relation.targetType->relations[size_t(relation.inverseIndex)];
        // A to-one side keeps the link when the other side is to-many. Between two to-one sides
        // the smaller name decides: of "owner" and "pet", "owner" keeps it.
        if (relation.kind == RelationKind::ToOne)
            relation.persistsLink = back.kind == RelationKind::ToMany || relation.name < back.name;
        else if (back.kind == RelationKind::ToMany)
            // The side whose type registers first owns the join table.
            relation.persistsLink = &type == relation.targetType
                ? relation.name < back.name
                : type.registrationIndex < relation.targetType->registrationIndex;
    }

    checkFields(type);
}

void Schema::checkFields(const EntityType &type)
{
    const auto problem = [&](const QString &name, const QString &text) {
        m_problems.append(type.name + u'.' + name + u' ' + text);
    };
    for (const FieldDescriptor &field : type.fields) {
        if (!fieldCodec(field.type))
            problem(field.name, u"has a type the store can't keep: "_s + QString::fromLatin1(field.type.name()));
    }
    // Every property is a stored field of the table, in the same order, or shows a relation; and
    // QML can write none of them.
    const QMetaObject *meta = type.metaObject;
    qsizetype previous = -1;
    // Starts after QObject's own properties, since objectName is writable and would be reported
    // for every type.
    for (int p = QObject::staticMetaObject.propertyCount(); p < meta->propertyCount(); ++p) {
        const QMetaProperty property = meta->property(p);
        const QString name = QString::fromLatin1(property.name());
        if (property.isWritable())
            problem(name, u"can be written from QML"_s);
        const QMetaType shown = property.metaType();
        if (shown.flags().testFlag(QMetaType::PointerToQObject) || shown == QMetaType::fromType<QList<QObject *>>())
            continue;
        const auto field = std::find_if(type.fields.cbegin(), type.fields.cend(),
                                        [&name](const FieldDescriptor &f) { return f.name == name; });
        if (field == type.fields.cend()) {
            problem(name, u"is a property that is no stored field"_s);
            continue;
        }
        const qsizetype index = field - type.fields.cbegin();
        // With fields a, b, c and properties a, c, b the indexes run 0, 2, 1, so b is reported.
        if (index < previous)
            problem(name, u"is out of the field table's order"_s);
        previous = index;
        if (shown != QmlForm::typeFor(field->type))
            problem(name,
                    u"shows "_s + QString::fromLatin1(shown.name()) + u" for a stored "_s
                        + QString::fromLatin1(field->type.name()));
    }
    // The loop above starts from the properties, so a field that has none shows up only in this
    // opposite pass.
    for (const FieldDescriptor &field : type.fields) {
        if (meta->indexOfProperty(field.name.toLatin1().constData()) < 0)
            problem(field.name, u"is a stored field without a property"_s);
    }
}
