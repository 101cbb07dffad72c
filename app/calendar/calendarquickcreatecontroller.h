#pragma once

#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LocalAccount;
class ModelContext;

// The C++ side of the small field that makes a task on a picked day or time slot.
class CalendarQuickCreateController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    /// The day, or the exact start of the slot.
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY changed)
    Q_PROPERTY(bool hasTime READ hasTime WRITE setHasTime NOTIFY changed)
    Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)

public:
    explicit CalendarQuickCreateController(QObject *parent = nullptr);
    CalendarQuickCreateController(ModelContext &context, LocalAccount &localAccount, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    [[nodiscard]] bool hasTime() const { return m_hasTime; }
    void setHasTime(bool hasTime);
    [[nodiscard]] QString dateLabel() const;
    [[nodiscard]] QString symbol() const;

    // Makes the task from the typed title; a blank title makes none.
    Q_INVOKABLE void create(const QString &title);

Q_SIGNALS:
    void changed();

private:
    ModelContext *m_context = nullptr;
    LocalAccount *m_localAccount = nullptr;
    QDateTime m_date;
    bool m_hasTime = false;
};
