#pragma once

#include <QObject>
#include <QVariant>
#include <optional>

// A typed key-value store for preferences. Values are bool, qint64, double, QString, QByteArray,
// QDateTime, QVariantList or QVariantMap (nested of the same); an absent key is std::nullopt,
// which is distinct from every value.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] std::optional<QVariant> value(const QString &key) const;
    [[nodiscard]] bool contains(const QString &key) const { return value(key).has_value(); }
    [[nodiscard]] QStringList keys() const;

    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    // Removes every key of the application's domain.
    void removeAll();

    // Whether a value is of a kind this store keeps (recursively for lists and maps).
    [[nodiscard]] static bool isStorable(const QVariant &value);

    // Whether changes wait to be written: a backing file that could not be written keeps them, and
    // tries again by itself.
    [[nodiscard]] virtual bool hasUnsavedChanges() const { return false; }
    // Writes what waits now; why it could not be written, or empty.
    virtual QString save() { return {}; }

Q_SIGNALS:
    void valueChanged(const QString &key);
    // After every write of the backing file that went through.
    void saved();
    // A write failed and its changes wait; the file and the reason.
    void saveFailed(const QString &error);

protected:
    [[nodiscard]] const QVariantMap &values() const { return m_values; }
    void replaceAll(const QVariantMap &values) { m_values = values; }
    // Called after every change so that a backing file can be rewritten.
    virtual void persist() { }

private:
    QVariantMap m_values;
};
