/*
 * Declares four QObject records for the store tests to save, load and relate, and the schema that
 * joins them. Values live in plain members: getters read them directly, and setters go through
 * assign() with the field's name as text, which has to match the name in the field table. QML gets
 * the properties without a WRITE method, and types such as QUuid and std::optional pass through
 * QmlForm first. Relations have no members here; the accessors reach them through PersistentModel,
 * using the values of each Relation enum.
 */
#pragma once

#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"
#include "platform/store/schema.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUuid>
#include <optional>

class SampleFolder;

// Small record types that exercise every field kind and relation shape the store supports.
class Sample : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool flag READ flag NOTIFY changed)
    Q_PROPERTY(int small READ small NOTIFY changed)
    Q_PROPERTY(qint64 large READ large NOTIFY changed)
    Q_PROPERTY(double ratio READ ratio NOTIFY changed)
    Q_PROPERTY(QDateTime moment READ moment NOTIFY changed)
    Q_PROPERTY(QByteArray bytes READ bytes NOTIFY changed)
    Q_PROPERTY(QString reference READ referenceForQml NOTIFY changed)
    Q_PROPERTY(QVariant maybeText READ maybeTextForQml NOTIFY changed)
    Q_PROPERTY(QVariant maybeSmall READ maybeSmallForQml NOTIFY changed)
    Q_PROPERTY(QVariant maybeMoment READ maybeMomentForQml NOTIFY changed)
    Q_PROPERTY(QVariant maybeBytes READ maybeBytesForQml NOTIFY changed)
    Q_PROPERTY(QVariant maybeReference READ maybeReferenceForQml NOTIFY changed)
    Q_PROPERTY(QList<double> doubles READ doubles NOTIFY changed)
    Q_PROPERTY(QStringList texts READ texts NOTIFY changed)
    Q_PROPERTY(QStringList uuids READ uuidsForQml NOTIFY changed)
    Q_PROPERTY(QList<qint64> integers READ integers NOTIFY changed)
    Q_PROPERTY(QVariantList moments READ momentsForQml NOTIFY changed)
    Q_PROPERTY(SampleFolder *folder READ folder NOTIFY changed)

public:
    // Each value is the position of that relation in the table built by staticEntityType():
    // ChildrenRelation is 3, and children is the fourth entry. Reordering one without the other
    // would make the accessors reach a different relation.
    enum Relation { FolderRelation, LabelsRelation, ParentRelation, ChildrenRelation };
    // Serves as the default constructor too, giving an empty text.
    explicit Sample(const QString &text = {});
    // Passes the tag to PersistentModel and leaves the fields at their initial values.
    explicit Sample(const LoadingTag &tag);
    static EntityType &staticEntityType();

// Writes three methods for one field. SAMPLE_FIELD(int, small, setSmall) gives small(), setSmall()
// and smallForQml(), all working on m_small, and #name passes "small" to assign(). The Q_PROPERTY
// lines read the ForQml form just where the type shown to QML differs from the stored one, as with
// reference, a QUuid shown as a QString. A type with a comma in its template arguments can't be
// passed, since the preprocessor would split it in two.
#define SAMPLE_FIELD(Type, name, setter)                                                                               \
    Type name() const                                                                                                  \
    {                                                                                                                  \
        return m_##name;                                                                                               \
    }                                                                                                                  \
    void setter(const Type &value)                                                                                     \
    {                                                                                                                  \
        assign(m_##name, value, #name);                                                                                \
    }                                                                                                                  \
    auto name##ForQml() const                                                                                          \
    {                                                                                                                  \
        return QmlForm::of(m_##name);                                                                                  \
    }
    SAMPLE_FIELD(QString, text, setText)
    SAMPLE_FIELD(bool, flag, setFlag)
    SAMPLE_FIELD(int, small, setSmall)
    SAMPLE_FIELD(qint64, large, setLarge)
    SAMPLE_FIELD(double, ratio, setRatio)
    SAMPLE_FIELD(QDateTime, moment, setMoment)
    SAMPLE_FIELD(QByteArray, bytes, setBytes)
    SAMPLE_FIELD(QUuid, reference, setReference)
    SAMPLE_FIELD(std::optional<QString>, maybeText, setMaybeText)
    SAMPLE_FIELD(std::optional<int>, maybeSmall, setMaybeSmall)
    SAMPLE_FIELD(std::optional<QDateTime>, maybeMoment, setMaybeMoment)
    SAMPLE_FIELD(std::optional<QByteArray>, maybeBytes, setMaybeBytes)
    SAMPLE_FIELD(std::optional<QUuid>, maybeReference, setMaybeReference)
    SAMPLE_FIELD(QList<double>, doubles, setDoubles)
    SAMPLE_FIELD(QStringList, texts, setTexts)
    SAMPLE_FIELD(QList<QUuid>, uuids, setUuids)
    SAMPLE_FIELD(QList<qint64>, integers, setIntegers)
    SAMPLE_FIELD(QList<QDateTime>, moments, setMoments)
#undef SAMPLE_FIELD

    SampleFolder *folder() const;
    // Defined in the .cpp file, where SampleFolder is a complete type. Here it is only
    // forward-declared, so the compiler doesn't yet know that it derives from PersistentModel.
    void setFolder(SampleFolder *folder);
    // Gives plain PersistentModel pointers, as SampleLabel is declared further down and unknown at
    // this point. A caller that wants a label's name() has to cast.
    QList<PersistentModel *> labels() const
    {
        return toManyAs<PersistentModel>(LabelsRelation);
    }
    // The signature takes any record, but the relation's table entry names SampleLabel as the
    // target, so pass a SampleLabel.
    void addLabel(PersistentModel *label)
    {
        addToMany(LabelsRelation, label);
    }
    void removeLabel(PersistentModel *label)
    {
        removeFromMany(LabelsRelation, label);
    }
    // The longer name keeps this apart from QObject::parent(), which is about object ownership and
    // not the stored relation.
    Sample *parentSample() const
    {
        return toOneAs<Sample>(ParentRelation);
    }
    void setParentSample(Sample *parent)
    {
        setToOne(ParentRelation, parent);
    }
    // Hides QObject::children(). On a Sample this gives the stored child samples; through a
    // QObject pointer the same name gives the object tree.
    QList<Sample *> children() const
    {
        return toManyAs<Sample>(ChildrenRelation);
    }

private:
    QString m_text;
    // The scalars need initial values because neither constructor sets them, and without one they
    // would hold indeterminate values.
    bool m_flag = false;
    int m_small = 0;
    qint64 m_large = 0;
    double m_ratio = 0;
    QDateTime m_moment;
    QByteArray m_bytes;
    QUuid m_reference;
    // An optional keeps "no value" apart from a value that is present but empty, so std::nullopt
    // and an empty text are two different states.
    std::optional<QString> m_maybeText;
    std::optional<int> m_maybeSmall;
    std::optional<QDateTime> m_maybeMoment;
    std::optional<QByteArray> m_maybeBytes;
    std::optional<QUuid> m_maybeReference;
    QList<double> m_doubles;
    QStringList m_texts;
    QList<QUuid> m_uuids;
    QList<qint64> m_integers;
    QList<QDateTime> m_moments;
};

class SampleFolder : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY changed)
public:
    // The value 0 matches the single entry in SampleFolder's relation table.
    enum Relation { SamplesRelation };
    explicit SampleFolder(const QString &name = {});
    explicit SampleFolder(const LoadingTag &tag);
    static EntityType &staticEntityType();
    QString name() const { return m_name; }
    // The literal has to equal the field name in the table. The compiler can't check this, so
    // rename both together.
    void setName(const QString &value) { assign(m_name, value, "name"); }
    // Can name Sample as the element type inline, since that class is complete by now.
    QList<Sample *> samples() const { return toManyAs<Sample>(SamplesRelation); }

private:
    QString m_name;
};

class SampleLabel : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY changed)
public:
    enum Relation { SamplesRelation };
    explicit SampleLabel(const QString &name = {});
    explicit SampleLabel(const LoadingTag &tag);
    static EntityType &staticEntityType();
    QString name() const { return m_name; }
    void setName(const QString &value) { assign(m_name, value, "name"); }
    QList<PersistentModel *> samples() const { return toManyAs<PersistentModel>(SamplesRelation); }

private:
    QString m_name;
};

// A record whose id is unique: a second insert with the same id replaces the first.
class UniqueSample : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY changed)
public:
    explicit UniqueSample(int value = 0);
    explicit UniqueSample(const LoadingTag &tag);
    static EntityType &staticEntityType();
    int value() const { return m_value; }
    void setValue(int value) { assign(m_value, value, "value"); }

private:
    int m_value = 0;
};

// Returns the same object on each call. The storechild process opens its store with this schema
// too.
const Schema &sampleSchema();
