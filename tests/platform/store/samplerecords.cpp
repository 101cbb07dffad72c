#include "samplerecords.h"

using namespace Qt::StringLiterals;

EntityType &Sample::staticEntityType()
{
    static EntityType type = EntityType::make<Sample>(
        u"Sample"_s,
        {
            {u"folder"_s, RelationKind::ToOne, &SampleFolder::staticEntityType, u"samples"_s, DeleteRule::Nullify},
            {u"labels"_s, RelationKind::ToMany, &SampleLabel::staticEntityType, u"samples"_s, DeleteRule::Nullify},
            {u"parent"_s, RelationKind::ToOne, &Sample::staticEntityType, u"children"_s, DeleteRule::Nullify},
            {u"children"_s, RelationKind::ToMany, &Sample::staticEntityType, u"parent"_s, DeleteRule::Cascade},
        });
    return type;
}

Sample::Sample(const QString &text)
    : PersistentModel(staticEntityType())
    , m_text(text)
{
}

SampleFolder *Sample::folder() const
{
    return toOneAs<SampleFolder>(FolderRelation);
}

void Sample::setFolder(SampleFolder *folder)
{
    setToOne(FolderRelation, folder);
}

EntityType &SampleFolder::staticEntityType()
{
    static EntityType type = EntityType::make<SampleFolder>(
        u"SampleFolder"_s, {{u"samples"_s, RelationKind::ToMany, &Sample::staticEntityType, u"folder"_s, DeleteRule::Cascade}});
    return type;
}

SampleFolder::SampleFolder(const QString &name)
    : PersistentModel(staticEntityType())
    , m_name(name)
{
}

EntityType &SampleLabel::staticEntityType()
{
    static EntityType type = EntityType::make<SampleLabel>(
        u"SampleLabel"_s, {{u"samples"_s, RelationKind::ToMany, &Sample::staticEntityType, u"labels"_s, DeleteRule::Nullify}});
    return type;
}

SampleLabel::SampleLabel(const QString &name)
    : PersistentModel(staticEntityType())
    , m_name(name)
{
}

EntityType &UniqueSample::staticEntityType()
{
    static EntityType type = EntityType::make<UniqueSample>(u"UniqueSample"_s, {}, true);
    return type;
}

UniqueSample::UniqueSample(int value)
    : PersistentModel(staticEntityType())
    , m_value(value)
{
}

const Schema &sampleSchema()
{
    static const Schema schema(u"1.0.0"_s, {&Sample::staticEntityType(), &SampleFolder::staticEntityType(),
                                           &SampleLabel::staticEntityType(), &UniqueSample::staticEntityType()});
    return schema;
}
