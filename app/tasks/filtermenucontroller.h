#pragma once

#include "core/models/savedfilter.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppState;
class ModelChanges;
class ModelContext;

// The task list header's saved-filter control: a menu to edit or delete the saved filter shown,
// or a button for a new one in every other view.
class FilterMenuController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The filter control is made by the application")
    /// The saved filter the sidebar shows, or null.
    Q_PROPERTY(SavedFilter *filter READ filter NOTIFY filterChanged)
    Q_PROPERTY(QString filterIcon READ filterIcon NOTIFY filterChanged)
    Q_PROPERTY(QColor filterColor READ filterColor NOTIFY filterChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY filterChanged)
    Q_PROPERTY(QString toolTip READ toolTip NOTIFY filterChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY filterChanged)

public:
    FilterMenuController(ModelContext &context, AppState &appState, QObject *parent = nullptr);

    [[nodiscard]] SavedFilter *filter() const;
    [[nodiscard]] QString filterIcon() const;
    [[nodiscard]] QColor filterColor() const;
    [[nodiscard]] QString symbol() const;
    [[nodiscard]] QString toolTip() const;
    [[nodiscard]] QString accessibleName() const;

    // Deletes the filter shown, which hands the selection to Today.
    Q_INVOKABLE void deleteFilter();

Q_SIGNALS:
    void filterChanged();

private:
    void onChangesPublished(const ModelChanges &changes);

    ModelContext &m_context;
    AppState &m_appState;
};
