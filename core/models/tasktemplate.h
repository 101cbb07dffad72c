#pragma once

#include "core/models/templatepayload.h"
#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A named recipe from which a task with its tags, subtasks, duration, relative due date and
// reminders is created in one step.
class TaskTemplate : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(double sortOrder READ sortOrder NOTIFY changed)
    Q_PROPERTY(QVariant payloadData READ payloadDataForQml NOTIFY changed)

public:
    explicit TaskTemplate(const QString &name = {}, const QString &icon = QStringLiteral("doc.on.doc"));
    explicit TaskTemplate(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &value) { assign(m_name, value, "name"); }
    [[nodiscard]] QString icon() const { return m_icon; }
    void setIcon(const QString &value) { assign(m_icon, value, "icon"); }
    [[nodiscard]] double sortOrder() const { return m_sortOrder; }
    void setSortOrder(double value) { assign(m_sortOrder, value, "sortOrder"); }
    [[nodiscard]] std::optional<QByteArray> payloadData() const { return m_payloadData; }
    void setPayloadData(const std::optional<QByteArray> &value) { assign(m_payloadData, value, "payloadData"); }

    // The stored payload; the empty payload when none is stored or it doesn't read.
    [[nodiscard]] TemplatePayload payload() const;
    // A payload that can't be encoded leaves no bytes behind.
    void setPayload(const TemplatePayload &payload);

private:
    [[nodiscard]] QVariant payloadDataForQml() const { return QmlForm::of(m_payloadData); }

    QString m_name;
    QString m_icon;
    double m_sortOrder = 0;
    std::optional<QByteArray> m_payloadData;
};
