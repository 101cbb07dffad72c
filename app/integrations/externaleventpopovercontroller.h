#pragma once

#include "core/models/externalevent.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class CalendarSyncService;

class ModelContext;
class ThemeManager;

// The C++ side of the popover over an imported event: what it shows, whether its title and
// times can be edited, and the save that writes them back to the calendar on this computer.
class ExternalEventPopoverController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the view that presents the popover")
    Q_PROPERTY(ExternalEvent *event READ event WRITE setEvent NOTIFY changed)
    Q_PROPERTY(bool isEditable READ isEditable NOTIFY changed)
    Q_PROPERTY(QString titleText READ titleText NOTIFY changed)
    Q_PROPERTY(QString fullTimeText READ fullTimeText NOTIFY changed)
    Q_PROPERTY(QString timeSymbol READ timeSymbol NOTIFY changed)
    Q_PROPERTY(QColor displayColor READ displayColor NOTIFY changed)
    Q_PROPERTY(QString providerSymbol READ providerSymbol NOTIFY changed)
    Q_PROPERTY(QColor providerColor READ providerColor NOTIFY changed)
    Q_PROPERTY(QString providerName READ providerName NOTIFY changed)
    Q_PROPERTY(QString calendarName READ calendarName NOTIFY changed)
    Q_PROPERTY(QString syncLabel READ syncLabel NOTIFY changed)
    /// What a screen reader says after the title: "3/12/26, 9:00 – 10:00 AM. Room 4. Weekly.
    /// Team calendar".
    Q_PROPERTY(QString spokenDetails READ spokenDetails NOTIFY changed)
    Q_PROPERTY(bool isPushing READ isPushing NOTIFY changed)

public:
    ExternalEventPopoverController(ModelContext &context, CalendarSyncService &sync, const ThemeManager &theme,
                                   QObject *parent = nullptr);

    // The event shown; QObject's event handler keeps its own name beside it.
    using QObject::event;
    [[nodiscard]] ExternalEvent *event() const { return m_event; }
    void setEvent(ExternalEvent *event);
    [[nodiscard]] bool isEditable() const;
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString fullTimeText() const;
    [[nodiscard]] QString timeSymbol() const;
    [[nodiscard]] QColor displayColor() const;
    [[nodiscard]] QString providerSymbol() const;
    [[nodiscard]] QColor providerColor() const;
    [[nodiscard]] QString providerName() const;
    [[nodiscard]] QString calendarName() const;
    [[nodiscard]] QString syncLabel() const;
    [[nodiscard]] QString spokenDetails() const;
    [[nodiscard]] bool isPushing() const { return m_pushing; }

    /// The event's start and end as the time fields show them: "yyyy-MM-dd HH:mm", in the
    /// user's zone.
    Q_PROPERTY(QString startText READ startText NOTIFY changed)
    Q_PROPERTY(QString endText READ endText NOTIFY changed)
    [[nodiscard]] QString startText() const;
    [[nodiscard]] QString endText() const;

    Q_INVOKABLE [[nodiscard]] bool canSave(const QString &title) const;
    // Writes the trimmed title and the times (an end before the start becomes the start) to the
    // calendar file, and into the record only once that worked. Emits finished either way.
    void save(const QString &title, const QDateTime &start, const QDateTime &end);
    // The same with the times as the fields hold them; nothing happens while one doesn't read.
    Q_INVOKABLE void saveTexts(const QString &title, const QString &startText, const QString &endText);

Q_SIGNALS:
    void changed();
    void finished(bool written);

private:
    ModelContext &m_context;
    CalendarSyncService &m_sync;
    const ThemeManager &m_theme;
    QPointer<ExternalEvent> m_event;
    QMetaObject::Connection m_eventChanged;
    bool m_pushing = false;
};
