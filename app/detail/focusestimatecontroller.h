#pragma once

#include "app/detail/tasksection.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppState;

// The shown task's focus: the estimate row's leaves and menu, and starting a focus session on it.
class FocusEstimateController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")
    /// Leaves drawn for the estimate: at most 8.
    Q_PROPERTY(int leaves READ leaves NOTIFY detailChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY detailChanged)
    /// MenuChoice entries of the estimate menu, "None" first; the value is the count.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY detailChanged)

public:
    static constexpr int maximumLeaves = 8;

    FocusEstimateController(ModelContext &context, AppState &appState, QObject *parent = nullptr);

    [[nodiscard]] int leaves() const;
    [[nodiscard]] QString accessibleName() const;
    [[nodiscard]] QVariantList choices() const;

    Q_INVOKABLE void setEstimatedPomos(int count);
    Q_INVOKABLE void startFocus();

private:
    AppState &m_appState;
};
