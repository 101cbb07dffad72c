#pragma once

#include "platform/timer.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ModelContext;
class TaskIndex;
class SettingsStore;
class TaskItem;

// The one-line field of the tray panel's tasks tab: a typed line becomes a task in the list it
// names or in the Inbox, confirmed by a tick and "Added to Inbox" for a moment. It shows no chips
// and knows nothing of the sidebar selection.
class TrayQuickAddController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The menu-bar quick-add field is made by the application")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool justAdded READ justAdded NOTIFY justAddedChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY justAddedChanged)

public:
    // How long the confirmation stays.
    static constexpr std::chrono::milliseconds confirmation { 900 };

    TrayQuickAddController(ModelContext &context, TaskIndex &index, const SettingsStore &settings, TimerSource &timers,
                           QObject *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] bool justAdded() const { return m_justAdded; }
    [[nodiscard]] QString placeholder() const;

    // Adds the line as a task; null, changing nothing, for a blank line.
    Q_INVOKABLE TaskItem *submit();
    // Empties the line; the field keeps the focus.
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void textChanged();
    void justAddedChanged();

private:
    void flashAdded();
    void setJustAdded(bool justAdded);

    ModelContext &m_context;
    TaskIndex &m_index;
    const SettingsStore &m_settings;
    QString m_text;
    bool m_justAdded = false;
    // The last task added had its title cut to the bound of a name.
    bool m_titleCut = false;
    std::unique_ptr<Timer> m_confirmationTimer;
};
