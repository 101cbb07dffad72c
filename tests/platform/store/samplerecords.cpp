/*
 * Builds the field and relation tables of the four test records and gathers them into one schema.
 * Each table is a function-local static, made on the first call and returned by reference after
 * that, and both constructors of a record hand its own table to PersistentModel. A relation names
 * its target by function pointer and its inverse by text, so the two sides of a relation have to
 * be changed together.
 */
#include "tests/platform/store/samplerecords.h"

using namespace Qt::StringLiterals;

EntityType &Sample::staticEntityType()
{
    // The relation targets are passed as functions and not called here. Sample refers to itself
    // and SampleFolder refers back to Sample, so calling them would re-enter a static that is
    // still being built. The four relations stand in the order of Sample::Relation: folder 0,
    // labels 1, parent 2, children 3.
    static EntityType type = EntityType::make<Sample>(
        u"Sample"_s,
        {
            FieldDescriptor::of<&Sample::m_text>(u"text"_s),
            FieldDescriptor::of<&Sample::m_flag>(u"flag"_s),
            FieldDescriptor::of<&Sample::m_small>(u"small"_s),
            FieldDescriptor::of<&Sample::m_large>(u"large"_s),
            FieldDescriptor::of<&Sample::m_ratio>(u"ratio"_s),
            FieldDescriptor::of<&Sample::m_moment>(u"moment"_s),
            FieldDescriptor::of<&Sample::m_bytes>(u"bytes"_s),
            FieldDescriptor::of<&Sample::m_reference>(u"reference"_s),
            FieldDescriptor::of<&Sample::m_maybeText>(u"maybeText"_s),
            FieldDescriptor::of<&Sample::m_maybeSmall>(u"maybeSmall"_s),
            FieldDescriptor::of<&Sample::m_maybeMoment>(u"maybeMoment"_s),
            FieldDescriptor::of<&Sample::m_maybeBytes>(u"maybeBytes"_s),
            FieldDescriptor::of<&Sample::m_maybeReference>(u"maybeReference"_s),
            FieldDescriptor::of<&Sample::m_doubles>(u"doubles"_s),
            FieldDescriptor::of<&Sample::m_texts>(u"texts"_s),
            FieldDescriptor::of<&Sample::m_uuids>(u"uuids"_s),
            FieldDescriptor::of<&Sample::m_integers>(u"integers"_s),
            FieldDescriptor::of<&Sample::m_moments>(u"moments"_s),
        },
        {
            { u"folder"_s, RelationKind::ToOne, &SampleFolder::staticEntityType, u"samples"_s, DeleteRule::Nullify },
            { u"labels"_s, RelationKind::ToMany, &SampleLabel::staticEntityType, u"samples"_s, DeleteRule::Nullify },
            { u"parent"_s, RelationKind::ToOne, &Sample::staticEntityType, u"children"_s, DeleteRule::Nullify },
            { u"children"_s, RelationKind::ToMany, &Sample::staticEntityType, u"parent"_s, DeleteRule::Cascade },
        });
    return type;
}

Sample::Sample(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

// Sets m_text directly and not through setText(), so the first text involves no assign() call.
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
    // The inverse names mirror each other: samples names folder here, and folder names samples in
    // Sample's table.
    static EntityType type = EntityType::make<SampleFolder>(
        u"SampleFolder"_s, { FieldDescriptor::of<&SampleFolder::m_name>(u"name"_s) },
        { { u"samples"_s, RelationKind::ToMany, &Sample::staticEntityType, u"folder"_s, DeleteRule::Cascade } });
    return type;
}

SampleFolder::SampleFolder(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

SampleFolder::SampleFolder(const QString &name)
    : PersistentModel(staticEntityType())
    , m_name(name)
{
}

EntityType &SampleLabel::staticEntityType()
{
    // Both ends are to-many, so a label can be on several samples and a sample can have several
    // labels.
    static EntityType type = EntityType::make<SampleLabel>(
        u"SampleLabel"_s, { FieldDescriptor::of<&SampleLabel::m_name>(u"name"_s) },
        { { u"samples"_s, RelationKind::ToMany, &Sample::staticEntityType, u"labels"_s, DeleteRule::Nullify } });
    return type;
}

SampleLabel::SampleLabel(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

SampleLabel::SampleLabel(const QString &name)
    : PersistentModel(staticEntityType())
    , m_name(name)
{
}

EntityType &UniqueSample::staticEntityType()
{
    // The empty braces mean no relations. The closing true is passed for this record alone and
    // goes with the unique id described at its class.
    static EntityType type = EntityType::make<UniqueSample>(
        u"UniqueSample"_s, { FieldDescriptor::of<&UniqueSample::m_value>(u"value"_s) }, {}, true);
    return type;
}

UniqueSample::UniqueSample(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

UniqueSample::UniqueSample(int value)
    : PersistentModel(staticEntityType())
    , m_value(value)
{
}

const Schema &sampleSchema()
{
    // The four types are built while these arguments are evaluated, before the schema itself is
    // complete. Statics are destroyed in reverse order, so the schema goes before the types whose
    // addresses it was given.
    static const Schema schema(u"1.0.0"_s,
                               { &Sample::staticEntityType(), &SampleFolder::staticEntityType(),
                                 &SampleLabel::staticEntityType(), &UniqueSample::staticEntityType() });
    return schema;
}
