/*
 * Serves the sections that are switched on as a flat list model. The list is computed from two
 * settings at construction and again on each change of either, and the rows, shortcuts and
 * visibility answers are all read from that one list. A changed list is swapped in as a whole,
 * between the two reset calls.
 */
#include "app/window/sectionlistmodel.h"

#include "core/services/shell/settingsstore.h"

using namespace Qt::StringLiterals;

SectionListModel::SectionListModel(SettingsStore &settings, QObject *parent)
    : QAbstractListModel(parent)
    , m_settings(settings)
    , m_sections(visibleSections(settings.matrixEnabled(), settings.habitsEnabled()))
{
    connect(&settings, &SettingsStore::matrixEnabledChanged, this, &SectionListModel::rebuild);
    connect(&settings, &SettingsStore::habitsEnabledChanged, this, &SectionListModel::rebuild);
}

QList<AppSection> SectionListModel::visibleSections(bool matrixEnabled, bool habitsEnabled)
{
    QList<AppSection> sections;
    // The order comes from AppSections::all; a section switched off is skipped, so those after it
    // move up one place.
    for (AppSection section : AppSections::all) {
        if ((section == AppSection::Matrix && !matrixEnabled) || (section == AppSection::Habits && !habitsEnabled))
            continue;
        sections.append(section);
    }
    return sections;
}

QString SectionListModel::shortcut(qsizetype position)
{
    return u"Ctrl+"_s + QString::number(position);
}

int SectionListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_sections.size());
}

QVariant SectionListModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid, out-of-range or foreign index before at() is called with its row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AppSection section = m_sections.at(index.row());
    switch (role) {
    case SectionRole:
        return QVariant::fromValue(section);
    case IdRole:
        return AppSections::toString(section);
    case Qt::DisplayRole:
    case TitleRole:
        return AppSections::title(section);
    case SymbolRole:
        return AppSections::symbol(section);
    case ShortcutRole:
        // Rows count from 0 and shortcuts from 1: row 0 gives "Ctrl+1".
        return shortcut(index.row() + 1);
    }
    return {};
}

QHash<int, QByteArray> SectionListModel::roleNames() const
{
    return { { SectionRole, "section" },
             { IdRole, "sectionId" },
             { TitleRole, "title" },
             { SymbolRole, "symbol" },
             { ShortcutRole, "shortcut" } };
}

bool SectionListModel::isVisible(AppSections::AppSection section) const
{
    return m_sections.contains(section);
}

// A switch adds or removes one section; a reset keeps the shortcuts of every row right.
void SectionListModel::rebuild()
{
    const QList<AppSection> sections = visibleSections(m_settings.matrixEnabled(), m_settings.habitsEnabled());
    // An unchanged list causes no reset, which would make views rebuild their rows.
    if (sections == m_sections)
        return;
    beginResetModel();
    m_sections = sections;
    endResetModel();
    // Emitted after the reset, so whoever reads count now gets the new size.
    Q_EMIT countChanged();
}

QString SectionListModel::titleOf(AppSections::AppSection section)
{
    return AppSections::title(section);
}
