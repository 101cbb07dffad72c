/*
 * Declares the stored calendar, with typed accessors for C++ and read-only properties for QML.
 * Changes go through the C++ setters, since no property has a WRITE function, and the properties
 * share one change signal. The account and events are relations kept by the base class, so they
 * have no member here.
 */
#pragma once

#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QString>

class CalendarAccount;
// The account property is a pointer to a type only declared here. This gives the code moc
// generates the full type without making this header include the other.
Q_MOC_INCLUDE("core/models/calendaraccount.h")
class ExternalEvent;

// One outside calendar mirrored in the store, found again by its externalID. Its syncMode is
// "off" (hidden), "oneWay" (imported) or "twoWay" (edits may go back). Deleting it deletes its
// events.
class ExternalCalendar : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString externalID READ externalID NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY changed)
    Q_PROPERTY(bool isVisible READ isVisible NOTIFY changed)
    Q_PROPERTY(QString syncMode READ syncMode NOTIFY changed)
    Q_PROPERTY(CalendarAccount *account READ account NOTIFY changed)
    Q_PROPERTY(QList<QObject *> events READ eventsForQml NOTIFY changed)

public:
    // In the order of the relation list in staticEntityType(): account is 0 and events is 1. A new
    // relation has to keep the two in step.
    enum Relation { AccountRelation, EventsRelation };

    // With every argument defaulted this is also the default constructor. The colour is written as
    // hex digits without a leading "#".
    explicit ExternalCalendar(const QString &externalID = {}, const QString &name = {},
                              const QString &colorHex = QStringLiteral("5AC8FA"));
    explicit ExternalCalendar(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString externalID() const { return m_externalID; }
    void setExternalID(const QString &value) { assign(m_externalID, value, "externalID"); }
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &value) { assign(m_name, value, "name"); }
    [[nodiscard]] QString colorHex() const { return m_colorHex; }
    void setColorHex(const QString &value) { assign(m_colorHex, value, "colorHex"); }
    [[nodiscard]] bool isVisible() const { return m_isVisible; }
    // Separate from syncMode: setting one leaves the other as it was.
    void setIsVisible(bool value) { assign(m_isVisible, value, "isVisible"); }
    [[nodiscard]] QString syncMode() const { return m_syncMode; }
    // The text is taken as given, with no check against the three known modes.
    void setSyncMode(const QString &value) { assign(m_syncMode, value, "syncMode"); }

    [[nodiscard]] CalendarAccount *account() const;
    void setAccount(CalendarAccount *account);
    [[nodiscard]] QList<ExternalEvent *> events() const;
    void addEvent(ExternalEvent *event);

private:
    // QML gets the events as plain QObject pointers, so ExternalEvent can stay a forward
    // declaration in this header.
    [[nodiscard]] QList<QObject *> eventsForQml() const { return QmlForm::of(toMany(EventsRelation)); }

    QString m_externalID;
    QString m_name;
    QString m_colorHex;
    bool m_isVisible = true;
    // A calendar is imported but not written back to until another mode is set.
    QString m_syncMode = QStringLiteral("oneWay");
};
