#pragma once

#include "core/models/filtercriteria.h"
#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A named, coloured sidebar entry whose tasks are those matching its stored criteria. It names
// lists and tags by id, so deleting them never touches the filter.
class SavedFilter : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY changed)
    Q_PROPERTY(double sortOrder READ sortOrder NOTIFY changed)
    Q_PROPERTY(QVariant criteriaData READ criteriaDataForQml NOTIFY changed)

public:
    explicit SavedFilter(const QString &name = {},
                         const QString &icon = QStringLiteral("line.3.horizontal.decrease.circle"),
                         const QString &colorHex = QStringLiteral("AF52DE"));
    explicit SavedFilter(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &value) { assign(m_name, value, "name"); }
    [[nodiscard]] QString icon() const { return m_icon; }
    void setIcon(const QString &value) { assign(m_icon, value, "icon"); }
    [[nodiscard]] QString colorHex() const { return m_colorHex; }
    void setColorHex(const QString &value) { assign(m_colorHex, value, "colorHex"); }
    [[nodiscard]] double sortOrder() const { return m_sortOrder; }
    void setSortOrder(double value) { assign(m_sortOrder, value, "sortOrder"); }
    [[nodiscard]] std::optional<QByteArray> criteriaData() const { return m_criteriaData; }
    void setCriteriaData(const std::optional<QByteArray> &value) { assign(m_criteriaData, value, "criteriaData"); }

    // The stored criteria; the empty criteria when none are stored or they don't read.
    [[nodiscard]] FilterCriteria criteria() const;
    void setCriteria(const FilterCriteria &criteria);

private:
    [[nodiscard]] QVariant criteriaDataForQml() const { return QmlForm::of(m_criteriaData); }

    QString m_name;
    QString m_icon;
    QString m_colorHex;
    double m_sortOrder = 0;
    std::optional<QByteArray> m_criteriaData;
};
