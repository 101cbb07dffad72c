#pragma once

#include "core/models/appsection.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

class SettingsStore;

// The sections the icon rail and the View menu offer, in rail order: every section except the
// matrix and habits while their features are switched off. Rebuilt when either switch changes.
class SectionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SectionListModel is made by the application")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        SectionRole = Qt::UserRole + 1,
        IdRole,
        TitleRole,
        SymbolRole,
        ShortcutRole,
    };
    Q_ENUM(Role)

    explicit SectionListModel(SettingsStore &settings, QObject *parent = nullptr);

    [[nodiscard]] static QList<AppSection> visibleSections(bool matrixEnabled, bool habitsEnabled);
    // "Ctrl+" and the 1-based position, the section command's shortcut.
    [[nodiscard]] static QString shortcut(qsizetype position);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<AppSection> &sections() const { return m_sections; }
    // Whether the rail shows a button for the section.
    [[nodiscard]] Q_INVOKABLE bool isVisible(AppSections::AppSection section) const;
    // The section's name, as its rail button and a screen reader say it.
    [[nodiscard]] Q_INVOKABLE static QString titleOf(AppSections::AppSection section);

Q_SIGNALS:
    void countChanged();

private:
    void rebuild();

    SettingsStore &m_settings;
    QList<AppSection> m_sections;
};
