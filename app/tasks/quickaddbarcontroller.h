#pragma once

#include "app/tasks/quickaddchip.h"
#include "core/models/taskitem.h"
#include "core/services/capture/parsedquickadd.h"
#include "core/services/capture/quickaddtoken.h"
#include "platform/timer.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppState;
class ModelContext;
class TaskIndex;
class SettingsStore;
class TaskList;
class ThemeManager;

// The quick-add bar above the task list: the typed line, its chips, and the task it becomes.
// A removed chip gives its words back to the title; an emptied line forgets removed chips.
class QuickAddBarController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The quick-add bar is made by the application")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    /// QuickAddChip values, one per recognised token.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
    Q_PROPERTY(bool showChips READ showChips NOTIFY chipsChanged)
    Q_PROPERTY(bool justAdded READ justAdded NOTIFY justAddedChanged)
    /// The field's hint; for a moment after an add whose title was cut, says so.
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY justAddedChanged)
    /// What a screen reader says after an add ("Added Pay rent"), or as "New Task" moves to the
    /// Inbox, until the next line is typed or another section shows.
    Q_PROPERTY(QString spokenConfirmation READ spokenConfirmation NOTIFY spokenConfirmationChanged)

public:
    // How long the confirmation of an added task stays.
    static constexpr std::chrono::milliseconds confirmation { 600 };

    QuickAddBarController(ModelContext &context, TaskIndex &index, AppState &appState, const SettingsStore &settings,
                          const ThemeManager &theme, TimerSource &timers, QObject *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] bool showChips() const { return !m_text.isEmpty() && !m_chips.isEmpty(); }
    [[nodiscard]] bool justAdded() const { return m_justAdded; }
    [[nodiscard]] QString placeholder() const;
    [[nodiscard]] QString spokenConfirmation() const { return m_spokenConfirmation; }

    // What the line reads as now, and the chip of each recognised token.
    [[nodiscard]] const ParsedQuickAdd &parsed() const { return m_parsed; }
    [[nodiscard]] const QList<QuickAddChip> &chipList() const { return m_chips; }

    Q_INVOKABLE void removeChip(const QString &chipID);
    Q_INVOKABLE void clear();
    // Clears a line with text and returns true; on an empty line returns false (give up focus).
    Q_INVOKABLE bool handleEscape();
    // Adds the line as a task; null when there is nothing to add.
    Q_INVOKABLE TaskItem *submit();
    // Whether "New Task" asked for the field; the request is taken, so it focuses the field once.
    Q_INVOKABLE bool takeFocusRequest();

Q_SIGNALS:
    void textChanged();
    void chipsChanged();
    void justAddedChanged();
    void spokenConfirmationChanged();
    // "New Task" asked for the field; takeFocusRequest() answers whether it still waits.
    void focusRequested();

private:
    // "New Task" asked for the field: shows a view that has the bar, and asks for the keys.
    void comeOnScreenForRequest();
    void reparse();
    [[nodiscard]] QList<QuickAddChip> chipsOf(const ParsedQuickAdd &parsed) const;
    [[nodiscard]] TaskList *resolveList(const std::optional<QString> &name) const;
    void flashAdded();
    void setSpokenConfirmation(const QString &text);

    ModelContext &m_context;
    TaskIndex &m_index;
    AppState &m_appState;
    const SettingsStore &m_settings;
    const ThemeManager &m_theme;
    QString m_text;
    QString m_spokenConfirmation;
    QuickAddTokens m_kept;
    ParsedQuickAdd m_parsed;
    QList<QuickAddChip> m_chips;
    bool m_justAdded = false;
    // The last task added had its title cut to the bound of a name.
    bool m_titleCut = false;
    std::unique_ptr<Timer> m_confirmationTimer;
};
