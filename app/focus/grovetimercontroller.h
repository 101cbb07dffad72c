#pragma once

#include "core/services/focus/focusengine.h"

#include <QColor>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class SettingsStore;
class ThemeManager;

// The C++ side of the timer page and the mini timer: what they show for the engine's mode and
// phase (texts, colours, the plant's stage, the cycle dots) and the operations their buttons run.
class GroveTimerController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QStringList modeNames READ modeNames CONSTANT)
    Q_PROPERTY(int modeIndex READ modeIndex NOTIFY changed)
    Q_PROPERTY(QString modeName READ modeName NOTIFY changed)
    /// The mode picker is offered only between sessions; during one a status pill replaces it.
    Q_PROPERTY(bool showsPicker READ showsPicker NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QColor modeColor READ modeColor NOTIFY changed)
    Q_PROPERTY(bool isBreak READ isBreak NOTIFY changed)
    Q_PROPERTY(bool isIdle READ isIdle NOTIFY changed)
    Q_PROPERTY(int cycleEvery READ cycleEvery NOTIFY changed)
    Q_PROPERTY(int cycleFilled READ cycleFilled NOTIFY changed)
    Q_PROPERTY(QString cycleHelp READ cycleHelp NOTIFY changed)
    /// The ring's arc, 0.003 to 1, so a sliver always shows.
    Q_PROPERTY(double arcProgress READ arcProgress NOTIFY changed)
    Q_PROPERTY(QString remainingLabel READ remainingLabel NOTIFY changed)
    Q_PROPERTY(bool showsLinkedTask READ showsLinkedTask NOTIFY changed)
    Q_PROPERTY(QString linkedTaskTitle READ linkedTaskTitle NOTIFY changed)
    Q_PROPERTY(QString plantID READ plantID NOTIFY changed)
    Q_PROPERTY(int stage READ stage NOTIFY changed)
    Q_PROPERTY(QString plantAccessibleName READ plantAccessibleName NOTIFY changed)
    Q_PROPERTY(bool showsGrowthHint READ showsGrowthHint NOTIFY changed)
    Q_PROPERTY(QString growthHint READ growthHint NOTIFY changed)
    Q_PROPERTY(bool showsGiveUp READ showsGiveUp NOTIFY changed)
    Q_PROPERTY(bool showsSkip READ showsSkip NOTIFY changed)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY changed)
    Q_PROPERTY(QString primarySymbol READ primarySymbol NOTIFY changed)
    Q_PROPERTY(QString ringAccessibleName READ ringAccessibleName NOTIFY changed)
    /// What a reader finds on the ring beside its name: the cycle so far and what the session
    /// grows. Texts of their own would be read as a block each time the keys came into the section.
    Q_PROPERTY(QString ringAccessibleDescription READ ringAccessibleDescription NOTIFY changed)

public:
    // Made by QML: takes its collaborators from the view services in classBegin().
    explicit GroveTimerController(QObject *parent = nullptr);
    GroveTimerController(FocusEngine &engine, SettingsStore &settings, ThemeManager &theme, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] static QString displayName(FocusEngine::Mode mode);

    [[nodiscard]] QStringList modeNames() const;
    [[nodiscard]] int modeIndex() const { return int(m_engine->mode()); }
    [[nodiscard]] QString modeName() const { return displayName(m_engine->mode()); }
    [[nodiscard]] bool showsPicker() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QColor modeColor() const;
    [[nodiscard]] bool isBreak() const { return m_engine->mode() != FocusEngine::Mode::Focus; }
    [[nodiscard]] bool isIdle() const { return m_engine->phase() == FocusEngine::Phase::Idle; }
    [[nodiscard]] int cycleEvery() const;
    [[nodiscard]] int cycleFilled() const;
    [[nodiscard]] QString cycleHelp() const;
    [[nodiscard]] QString cycleAccessibleName() const;
    [[nodiscard]] double arcProgress() const;
    [[nodiscard]] QString remainingLabel() const { return m_engine->remainingLabel(); }
    [[nodiscard]] bool showsLinkedTask() const;
    [[nodiscard]] QString linkedTaskTitle() const { return m_engine->linkedTaskTitle(); }
    [[nodiscard]] QString plantID() const { return m_engine->plantID(); }
    [[nodiscard]] int stage() const;
    [[nodiscard]] QString plantAccessibleName() const;
    [[nodiscard]] bool showsGrowthHint() const;
    [[nodiscard]] QString growthHint() const;
    [[nodiscard]] QString growthHintAccessibleName() const;
    [[nodiscard]] bool showsGiveUp() const;
    [[nodiscard]] bool showsSkip() const { return isBreak(); }
    [[nodiscard]] QString primaryTitle() const;
    [[nodiscard]] QString primarySymbol() const;
    [[nodiscard]] QString ringAccessibleName() const;
    [[nodiscard]] QString ringAccessibleDescription() const;

    // Resume when paused, pause when running, start otherwise.
    Q_INVOKABLE void primaryAction();
    Q_INVOKABLE void selectMode(int index);
    Q_INVOKABLE void skip();
    Q_INVOKABLE void giveUp();

Q_SIGNALS:
    void changed();

private:
    void attach(FocusEngine &engine, SettingsStore &settings, ThemeManager &theme);
    [[nodiscard]] QString plantName() const;

    FocusEngine *m_engine = nullptr;
    SettingsStore *m_settings = nullptr;
    ThemeManager *m_theme = nullptr;
};
