#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A file of a calendar that its last read left out or cut, and why.
struct CalendarProblemFile {
    Q_GADGET
    QML_VALUE_TYPE(calendarProblemFile)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString error MEMBER error)
public:
    // The file's name without its folder.
    QString name;
    QString error;

    friend bool operator==(const CalendarProblemFile &, const CalendarProblemFile &) = default;
};

// One calendar of an account on the integrations page: its colour and name, whether it shows
// on the calendar, how it syncs, and what its last read left out.
struct ExternalCalendarRow {
    Q_GADGET
    QML_VALUE_TYPE(externalCalendarRow)
    /// The ExternalCalendar, which the controller's invokables take.
    Q_PROPERTY(QObject *object MEMBER object)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(bool isVisible MEMBER isVisible)
    /// "Hide on calendar" or "Show on calendar".
    Q_PROPERTY(QString visibleHelp MEMBER visibleHelp)
    /// The stored mode's place in syncModeChoices.
    Q_PROPERTY(int syncModeIndex MEMBER syncModeIndex)
    /// MenuChoice values: Off, One-way and, where the provider writes back, Two-way.
    Q_PROPERTY(QVariantList syncModeChoices MEMBER syncModeChoices)
    /// "2 files could not be read · …", or empty when the last read took everything in.
    Q_PROPERTY(QString problemText MEMBER problemText)
    /// "Show the files" or "Hide the files"; empty without files to list.
    Q_PROPERTY(QString problemToolTip MEMBER problemToolTip)
    Q_PROPERTY(bool showsProblemFiles MEMBER showsProblemFiles)
    /// CalendarProblemFile values.
    Q_PROPERTY(QVariantList problemFiles MEMBER problemFiles)
public:
    QObject *object = nullptr;
    QString name;
    QColor color;
    bool isVisible = true;
    QString visibleHelp;
    int syncModeIndex = 0;
    QVariantList syncModeChoices;
    QString problemText;
    QString problemToolTip;
    bool showsProblemFiles = false;
    QVariantList problemFiles;

    friend bool operator==(const ExternalCalendarRow &, const ExternalCalendarRow &) = default;
};
