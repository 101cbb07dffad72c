#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The time field's C++ side: what a screen reader says for its hour and minute boxes, each
// naming what the time is for when the field has a label.
class TimeFieldController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// What the time is for ("Digest time"); empty for a plain time.
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    /// "Digest time, hours", or "Hours" without a label.
    Q_PROPERTY(QString hoursName READ hoursName NOTIFY labelChanged)
    Q_PROPERTY(QString minutesName READ minutesName NOTIFY labelChanged)

public:
    explicit TimeFieldController(QObject *parent = nullptr);

    [[nodiscard]] QString label() const { return m_label; }
    void setLabel(const QString &label);
    [[nodiscard]] QString hoursName() const;
    [[nodiscard]] QString minutesName() const;

Q_SIGNALS:
    void labelChanged();

private:
    QString m_label;
};
