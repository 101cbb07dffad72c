/*
 * Checks that a schema finds the mismatches between a record's Q_PROPERTY lines and its field
 * table. Misdeclared gets the mismatches wrong on purpose, one per kind, and the single test
 * compares the whole list of problems it causes. The schema can be built from such a record; the
 * mistakes come out as text from problems(). Because a Q_OBJECT class is defined in a .cpp file,
 * the generated schematest.moc has to be included at the end.
 */
#include "platform/store/schema.h"

#include "platform/store/persistentmodel.h"

#include <QPoint>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// A record whose properties and field table disagree in every way the schema must catch.
class Misdeclared : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(std::optional<int> count READ count NOTIFY changed)
    Q_PROPERTY(QString later READ later NOTIFY changed)
    Q_PROPERTY(QString early READ early NOTIFY changed)
    Q_PROPERTY(QString unlisted READ unlisted NOTIFY changed)
    Q_PROPERTY(QPoint where READ where NOTIFY changed)

public:
    Misdeclared()
        : PersistentModel(staticEntityType())
    {
    }
    explicit Misdeclared(const LoadingTag &tag)
        : PersistentModel(staticEntityType(), tag)
    {
    }
    static EntityType &staticEntityType()
    {
        // Here early comes before later, while the properties declare later first. Walking the
        // properties gives table positions 0, 1, 3, 2, so early is the one that steps back and is
        // reported.
        static EntityType type =
            EntityType::make<Misdeclared>(u"Misdeclared"_s,
                                          {
                                              FieldDescriptor::of<&Misdeclared::m_name>(u"name"_s),
                                              FieldDescriptor::of<&Misdeclared::m_count>(u"count"_s),
                                              FieldDescriptor::of<&Misdeclared::m_early>(u"early"_s),
                                              FieldDescriptor::of<&Misdeclared::m_later>(u"later"_s),
                                              FieldDescriptor::of<&Misdeclared::m_where>(u"where"_s),
                                              FieldDescriptor::of<&Misdeclared::m_gone>(u"gone"_s),
                                          },
                                          {});
        return type;
    }

    QString name() const { return m_name; }
    void setName(const QString &value) { assign(m_name, value, "name"); }
    std::optional<int> count() const { return m_count; }
    QString later() const { return m_later; }
    QString early() const { return m_early; }
    // Has no member behind it and no entry in the field table, which makes it the property that is
    // no stored field.
    QString unlisted() const { return {}; }
    QPoint where() const { return m_where; }

private:
    QString m_name;
    std::optional<int> m_count;
    QString m_early;
    QString m_later;
    QPoint m_where;
    // Listed in the field table but given no Q_PROPERTY, the reverse case of unlisted.
    int m_gone = 0;
};
} // namespace

TEST(SchemaTest, PropertiesAndFieldTablesThatDisagreeAreProblems)
{
    const Schema schema(u"1.0.0"_s, { &Misdeclared::staticEntityType() });
    // The comparison covers order as well as wording: the unsupported type comes first, then the
    // property problems in declaration order, then the field that has no property.
    EXPECT_EQ(schema.problems(),
              (QStringList {
                  u"Misdeclared.where has a type the store can't keep: QPoint"_s,
                  u"Misdeclared.name can be written from QML"_s,
                  u"Misdeclared.count shows std::optional<int> for a stored std::optional<int>"_s,
                  u"Misdeclared.early is out of the field table's order"_s,
                  u"Misdeclared.unlisted is a property that is no stored field"_s,
                  u"Misdeclared.gone is a stored field without a property"_s,
              }));
}

#include "schematest.moc"
