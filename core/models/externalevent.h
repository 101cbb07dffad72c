/*
 * Declares the stored copy of an outside event, with typed accessors for C++ and read-only
 * properties for QML. Each setter hands the member, the new value and the field's registered name
 * to the base class's assign(). The properties share one change signal, so a change to one field
 * makes QML bindings on the others read again too. The owning calendar is a relation, not a
 * member.
 */
#pragma once

#include "platform/store/persistentmodel.h"

#include <QDateTime>
#include <QString>

class ExternalCalendar;
// moc needs the full type behind the calendar property's pointer. ExternalCalendar's own header
// only forward-declares this class, so neither header includes the other.
Q_MOC_INCLUDE("core/models/externalcalendar.h")

// One event of an outside calendar, mirrored in the store. For one occurrence of a repeating
// event, externalID is the event's id, "::" and the occurrence's start in seconds since 1970.
class ExternalEvent : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString externalID READ externalID NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QDateTime startDate READ startDate NOTIFY changed)
    Q_PROPERTY(QDateTime endDate READ endDate NOTIFY changed)
    Q_PROPERTY(bool isAllDay READ isAllDay NOTIFY changed)
    Q_PROPERTY(QString location READ location NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(QString recurrenceText READ recurrenceText NOTIFY changed)
    Q_PROPERTY(QDateTime lastModified READ lastModified NOTIFY changed)
    Q_PROPERTY(ExternalCalendar *calendar READ calendar NOTIFY changed)

public:
    // The value 0 is the place of "calendar" in the relation list of staticEntityType(), and a
    // further relation goes at the end of both.
    enum Relation { CalendarRelation };

    ExternalEvent();
    explicit ExternalEvent(const LoadingTag &tag);
    ExternalEvent(const QString &externalID, const QString &title, const QDateTime &startDate, const QDateTime &endDate,
                  bool isAllDay);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString externalID() const { return m_externalID; }
    // The text is stored whole, neither built nor taken apart here. For an event with id "abc",
    // the occurrence that starts at midnight UTC on 2 January 1970 is "abc::86400".
    void setExternalID(const QString &value) { assign(m_externalID, value, "externalID"); }
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &value) { assign(m_title, value, "title"); }
    [[nodiscard]] QDateTime startDate() const { return m_startDate; }
    // Start and end are set one at a time and their order is not checked. Moving an event from
    // 9:00-10:00 to 14:00-15:00 start first gives 14:00-10:00 until the end is set as well.
    void setStartDate(const QDateTime &value) { assign(m_startDate, value, "startDate"); }
    [[nodiscard]] QDateTime endDate() const { return m_endDate; }
    void setEndDate(const QDateTime &value) { assign(m_endDate, value, "endDate"); }
    [[nodiscard]] bool isAllDay() const { return m_isAllDay; }
    // Changes only the flag; the times of day in startDate and endDate stay as they are.
    void setIsAllDay(bool value) { assign(m_isAllDay, value, "isAllDay"); }
    [[nodiscard]] QString location() const { return m_location; }
    void setLocation(const QString &value) { assign(m_location, value, "location"); }
    [[nodiscard]] QString notes() const { return m_notes; }
    void setNotes(const QString &value) { assign(m_notes, value, "notes"); }
    [[nodiscard]] QString recurrenceText() const { return m_recurrenceText; }
    void setRecurrenceText(const QString &value) { assign(m_recurrenceText, value, "recurrenceText"); }
    [[nodiscard]] QDateTime lastModified() const { return m_lastModified; }
    // The other setters do not set this themselves, so whoever copies an outside change into the
    // event sets it as well.
    void setLastModified(const QDateTime &value) { assign(m_lastModified, value, "lastModified"); }

    [[nodiscard]] ExternalCalendar *calendar() const;
    // Makes the link from the event's end, as ExternalCalendar::addEvent() does from the
    // calendar's.
    void setCalendar(ExternalCalendar *calendar);

private:
    QString m_externalID;
    QString m_title;
    QDateTime m_startDate;
    QDateTime m_endDate;
    bool m_isAllDay = false;
    QString m_location;
    QString m_notes;
    QString m_recurrenceText;
    // Invalid until a value is loaded; a new event gets the current time.
    QDateTime m_lastModified;
};
