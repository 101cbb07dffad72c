#include "schema.h"

#include "fieldcodec.h"
#include "persistentmodel.h"

#include <QMetaProperty>

using namespace Qt::StringLiterals;

Schema::Schema(QString version, std::vector<EntityType *> types)
    : m_version(std::move(version))
    , m_types(std::move(types))
{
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
        const RelationDescriptor &back = relation.targetType->relations[size_t(relation.inverseIndex)];
        if (relation.kind == RelationKind::ToOne)
            relation.persistsLink = back.kind == RelationKind::ToMany || relation.name < back.name;
        else if (back.kind == RelationKind::ToMany)
            // The side whose type registers first owns the join table.
            relation.persistsLink = &type == relation.targetType ? relation.name < back.name
                                                                 : type.registrationIndex < relation.targetType->registrationIndex;
    }

    if (!type.fields.empty())
        return;
    const QMetaObject *meta = type.metaObject;
    for (int p = QObject::staticMetaObject.propertyCount(); p < meta->propertyCount(); ++p) {
        const QMetaProperty property = meta->property(p);
        const QString name = QString::fromLatin1(property.name());
        if (!property.isWritable() || type.relationIndex(name) >= 0
            || property.metaType().flags().testFlag(QMetaType::PointerToQObject))
            continue;
        if (!fieldCodec(property.metaType())) {
            m_problems.append(type.name + u'.' + name + u" has a type the store can't keep: "_s
                              + QString::fromLatin1(property.metaType().name()));
            continue;
        }
        const QMetaObject *declaring = property.enclosingMetaObject();
        type.fields.push_back(FieldDescriptor{name, p, property.metaType(), declaring, p - declaring->propertyOffset()});
    }
}
