#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>

class FocusEngine;
class TrayNavigation;
class ModelContext;
class ThemeManager;
class Timer;
class TimerSource;

// The tray panel's focus tab: the card that shows and drives the one focus timer (its "Give Up"
// asks for a second tap within three seconds), today's completed sessions and focused time, and
// the way to the Focus section.
class TrayFocusController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tray panel's focus tab is made by the application")
    Q_PROPERTY(QString remainingLabel READ remainingLabel NOTIFY timerChanged)
    Q_PROPERTY(double progress READ progress NOTIFY timerChanged)
    /// "Focus", "Paused · Short Break", "Done · Long Break".
    Q_PROPERTY(QString modeSubtitle READ modeSubtitle NOTIFY timerChanged)
    Q_PROPERTY(QString modeGlyph READ modeGlyph NOTIFY timerChanged)
    /// The accent in focus, green in breaks.
    Q_PROPERTY(QColor modeColor READ modeColor NOTIFY timerChanged)
    /// Running or paused.
    Q_PROPERTY(bool isActive READ isActive NOTIFY timerChanged)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY timerChanged)
    Q_PROPERTY(QString primarySymbol READ primarySymbol NOTIFY timerChanged)
    /// The linked task's title in focus mode; empty otherwise.
    Q_PROPERTY(QString linkedTaskTitle READ linkedTaskTitle NOTIFY timerChanged)
    Q_PROPERTY(QString linkedTaskAccessibleName READ linkedTaskAccessibleName NOTIFY timerChanged)
    Q_PROPERTY(bool confirmingGiveUp READ confirmingGiveUp NOTIFY confirmingGiveUpChanged)
    Q_PROPERTY(QString giveUpText READ giveUpText NOTIFY confirmingGiveUpChanged)
    Q_PROPERTY(QString giveUpToolTip READ giveUpToolTip NOTIFY confirmingGiveUpChanged)
    Q_PROPERTY(QString sessionsValue READ sessionsValue NOTIFY summaryChanged)
    /// "session" or "sessions".
    Q_PROPERTY(QString sessionsLabel READ sessionsLabel NOTIFY summaryChanged)
    /// "45m" or "1h 05m".
    Q_PROPERTY(QString focusedValue READ focusedValue NOTIFY summaryChanged)
    Q_PROPERTY(QString sessionsAccessibleName READ sessionsAccessibleName NOTIFY summaryChanged)
    Q_PROPERTY(QString focusedAccessibleName READ focusedAccessibleName NOTIFY summaryChanged)
    Q_PROPERTY(QString todayTitle READ todayTitle CONSTANT)

public:
    // How long the first tap of "Give Up" waits for the second.
    static constexpr std::chrono::milliseconds giveUpWindow { 3000 };

    TrayFocusController(ModelContext &context, FocusEngine &engine, ThemeManager &theme, TrayNavigation &navigation,
                        TimerSource &timers, QObject *parent = nullptr);
    ~TrayFocusController() override;

    [[nodiscard]] QString remainingLabel() const;
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString modeSubtitle() const;
    [[nodiscard]] QString modeGlyph() const;
    [[nodiscard]] QColor modeColor() const;
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] QString primaryTitle() const;
    [[nodiscard]] QString primarySymbol() const;
    [[nodiscard]] QString linkedTaskTitle() const;
    [[nodiscard]] QString linkedTaskAccessibleName() const;
    [[nodiscard]] bool confirmingGiveUp() const { return m_confirmingGiveUp; }
    [[nodiscard]] QString giveUpText() const;
    [[nodiscard]] QString giveUpToolTip() const;
    [[nodiscard]] int completedSessions() const { return m_completedSessions; }
    [[nodiscard]] QString sessionsValue() const { return QString::number(m_completedSessions); }
    [[nodiscard]] QString sessionsLabel() const;
    [[nodiscard]] QString focusedValue() const;
    [[nodiscard]] QString sessionsAccessibleName() const;
    [[nodiscard]] QString focusedAccessibleName() const;
    [[nodiscard]] QString todayTitle() const { return tr("Today").toUpper(); }

    // Start, pause or resume, by the phase; clears a pending "Give Up".
    Q_INVOKABLE void primaryAction();
    // The first tap asks; a second one within the window gives the session up.
    Q_INVOKABLE void tapGiveUp();
    Q_INVOKABLE void openGrove();
    void setActive(bool active);

Q_SIGNALS:
    void timerChanged();
    void confirmingGiveUpChanged();
    void summaryChanged();

private:
    void setConfirmingGiveUp(bool confirming);
    void cancelGiveUp();
    void refreshSummary();

    ModelContext &m_context;
    FocusEngine &m_engine;
    ThemeManager &m_theme;
    TrayNavigation &m_navigation;
    std::unique_ptr<Timer> m_giveUpTimer;
    bool m_confirmingGiveUp = false;
    int m_completedSessions = 0;
    int m_minutesToday = 0;
    bool m_active = false;
};
