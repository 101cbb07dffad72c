#pragma once

#include "app/search/searchresultsmodel.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>

class AppState;
class SearchEngine;
class ModelContext;
class SettingsStore;
class TaskIndex;
class Timer;
class TimerSource;

// The search overlay: its query, the engine's sections for it, the keyboard selection and what
// choosing a result does. Each opening of the overlay makes a new one, so every search starts
// empty; the confirmation after a template closes only the overlay that showed it.
class SearchOverlayController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    /// The position of the selected result, headers not counted.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    /// The list row of the selected result; -1 when the selection lies outside the results.
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectedIndexChanged)
    Q_PROPERTY(SearchResultsModel *results READ results CONSTANT)
    Q_PROPERTY(Content content READ content NOTIFY contentChanged)
    /// What the empty state says: the prompt, or that the query found nothing.
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY contentChanged)
    /// The title of the task a template just made.
    Q_PROPERTY(QString confirmation READ confirmation NOTIFY contentChanged)
    /// MenuChoice entries of the keys under the results: the action as the label, the key's
    /// glyph as the detail and its spoken name as the accessible name.
    Q_PROPERTY(QVariantList keyHints READ keyHints CONSTANT)

public:
    enum class Content { Results, NoResults, Prompt, Confirmation };
    Q_ENUM(Content)

    // How long the confirmation shows before the overlay closes.
    static constexpr std::chrono::milliseconds confirmationTime { 1000 };

    struct Collaborators {
        ModelContext &context;
        AppState &appState;
        const SettingsStore &settings;
        TimerSource &timers;
        // Follows the context's change sets before the overlay hears of them.
        SearchEngine &engine;
        // Where a template's task goes in the custom order.
        TaskIndex &taskIndex;
    };

    [[nodiscard]] static QVariantList keyHints();

    explicit SearchOverlayController(QObject *parent = nullptr);
    explicit SearchOverlayController(const Collaborators &collaborators, QObject *parent = nullptr);
    ~SearchOverlayController() override;

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    [[nodiscard]] int selectedRow() const;
    [[nodiscard]] SearchResultsModel *results() { return &m_results; }
    [[nodiscard]] Content content() const;
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] QString confirmation() const { return m_confirmation; }

    // Moves the selection by this many results, stopping at either end.
    Q_INVOKABLE void moveSelection(int delta);
    // The pointer over a result selects it.
    Q_INVOKABLE void hoverResult(int resultIndex);
    // Return: acts on the selected result.
    Q_INVOKABLE void activate();
    // A click: acts on this result at once.
    Q_INVOKABLE void activateResult(int resultIndex);
    // Escape: closes a confirmation, clears a query, or closes.
    Q_INVOKABLE void escape();
    Q_INVOKABLE void close();

Q_SIGNALS:
    void queryChanged();
    void selectedIndexChanged();
    void contentChanged();

private:
    void attach(const Collaborators &collaborators);
    void refresh();
    void setSelectedIndex(int index);
    void perform(const SearchResult &result);
    void instantiateTemplate(const SearchResult &result);

    std::unique_ptr<Collaborators> m_collaborators;
    SearchResultsModel m_results;
    std::unique_ptr<Timer> m_closeTimer;
    QString m_query;
    QString m_confirmation;
    int m_selectedIndex = 0;
};
