#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class SettingsStore;

// The calendar's preferences as the settings window's calendar page offers them: three switches
// and the visible hours, whose start always stays below their end.
class CalendarSettingsController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool showWeekNumbers READ showWeekNumbers WRITE setShowWeekNumbers NOTIFY changed)
    Q_PROPERTY(bool showCompleted READ showCompleted WRITE setShowCompleted NOTIFY changed)
    Q_PROPERTY(bool showExternalEvents READ showExternalEvents WRITE setShowExternalEvents NOTIFY changed)
    /// MenuChoices of the hours 0 to 23, the stored start current.
    Q_PROPERTY(QVariantList startChoices READ startChoices NOTIFY changed)
    /// MenuChoices of the hours 1 to 24, the stored end current.
    Q_PROPERTY(QVariantList endChoices READ endChoices NOTIFY changed)
    Q_PROPERTY(int startIndex READ startIndex NOTIFY changed)
    Q_PROPERTY(int endIndex READ endIndex NOTIFY changed)

public:
    explicit CalendarSettingsController(QObject *parent = nullptr);
    explicit CalendarSettingsController(SettingsStore &settings, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] bool showWeekNumbers() const;
    void setShowWeekNumbers(bool shown);
    [[nodiscard]] bool showCompleted() const;
    void setShowCompleted(bool shown);
    [[nodiscard]] bool showExternalEvents() const;
    void setShowExternalEvents(bool shown);
    [[nodiscard]] QVariantList startChoices() const;
    [[nodiscard]] QVariantList endChoices() const;
    [[nodiscard]] int startIndex() const;
    [[nodiscard]] int endIndex() const;

    // Stores the hour, or the last one before the end.
    Q_INVOKABLE void setStartHour(int hour);
    // Stores the hour, or the first one after the start.
    Q_INVOKABLE void setEndHour(int hour);

    // "Midnight", "Noon", "1 AM" ... "11 PM", whatever the locale.
    [[nodiscard]] static QString hourLabel(int hour);

Q_SIGNALS:
    void changed();

private:
    void attach(SettingsStore &settings);
    [[nodiscard]] QVariantList hourChoices(int first, int last, qint64 current) const;

    SettingsStore *m_settings = nullptr;
};
