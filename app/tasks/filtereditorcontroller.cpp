#include "filtereditorcontroller.h"

#include "colorhex.h"
#include "modelchanges.h"
#include "modelcontext.h"
#include "pickerpalette.h"
#include "savedfilter.h"
#include "tag.h"
#include "tasklist.h"
#include "thememanager.h"
#include "uuidtext.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
struct Choice {
    QString value;
    QString label;
};

const QList<Choice> &dateScopeChoices()
{
    static const QList<Choice> choices {
        { u"any"_s, u"Any"_s },          { u"today"_s, u"Today"_s },        { u"next7"_s, u"Next 7"_s },
        { u"overdue"_s, u"Overdue"_s },  { u"thisWeek"_s, u"This Week"_s }, { u"noDate"_s, u"No Date"_s },
        { u"upcoming"_s, u"Upcoming"_s }
    };
    return choices;
}

QVariantList mapsOf(const QList<Choice> &choices)
{
    QVariantList maps;
    for (const Choice &choice : choices)
        maps.append(QVariantMap { { u"value"_s, choice.value }, { u"label"_s, choice.label } });
    return maps;
}

// "Lists · all" while nothing is chosen, "Lists · 2 selected" after.
QString caption(const QString &section, qsizetype chosen, const QString &none)
{
    return chosen == 0 ? section + u" · "_s + none : u"%1 · %2 selected"_s.arg(section).arg(chosen);
}

QVariantMap pill(const QString &key, const QString &label, const QString &icon, const QColor &color, bool on)
{
    return { { u"key"_s, key },
             { u"label"_s, label },
             { u"icon"_s, icon },
             { u"color"_s, color },
             { u"on"_s, on },
             { u"toolTip"_s, (on ? u"Remove "_s : u"Require "_s) + label },
             { u"accessibleName"_s, label + (on ? u" selected"_s : u" not selected"_s) } };
}
} // namespace

FilterEditorController::FilterEditorController(ModelContext &context, AppState &appState, const ThemeManager &theme,
                                               QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_appState(appState)
    , m_theme(theme)
{
    connect(&context, &ModelContext::changesPublished, this, &FilterEditorController::onChangesPublished);
}

void FilterEditorController::onChangesPublished(const ModelChanges &changes)
{
    if (changes.touches(TaskList::staticEntityType()) || changes.touches(Tag::staticEntityType())
        || changes.touches(SavedFilter::staticEntityType()))
        Q_EMIT draftChanged();
}

void FilterEditorController::startNew()
{
    m_existingID.reset();
    m_draft = {};
    Q_EMIT draftChanged();
}

void FilterEditorController::startEditing(SavedFilter *filter)
{
    m_existingID = filter ? std::optional(filter->id()) : std::nullopt;
    m_draft = filter ? SavedFilterDraft::of(*filter) : SavedFilterDraft {};
    Q_EMIT draftChanged();
}

bool FilterEditorController::save()
{
    return canSave() && m_draft.save(existing(), m_appState, m_context) != nullptr;
}

SavedFilter *FilterEditorController::existing() const
{
    return m_existingID ? m_context.find<SavedFilter>(*m_existingID) : nullptr;
}

void FilterEditorController::edit(const std::function<void(SavedFilterDraft &)> &change)
{
    SavedFilterDraft edited = m_draft;
    change(edited);
    if (edited == m_draft)
        return;
    m_draft = edited;
    Q_EMIT draftChanged();
}

void FilterEditorController::toggleList(const QString &listID)
{
    if (const auto id = UuidText::parse(listID))
        edit([&id](SavedFilterDraft &draft) { draft.toggleList(*id); });
}

void FilterEditorController::toggleTag(const QString &tagID)
{
    if (const auto id = UuidText::parse(tagID))
        edit([&id](SavedFilterDraft &draft) { draft.toggleTag(*id); });
}

void FilterEditorController::togglePriority(int priority)
{
    edit([priority](SavedFilterDraft &draft) { draft.togglePriority(priority); });
}

QString FilterEditorController::title() const
{
    return isNew() ? u"New Filter"_s : u"Edit Filter"_s;
}

QString FilterEditorController::saveTitle() const
{
    return isNew() ? u"Create Filter"_s : u"Save Changes"_s;
}

void FilterEditorController::setName(const QString &name)
{
    edit([&name](SavedFilterDraft &draft) { draft.name = name; });
}

void FilterEditorController::setIcon(const QString &icon)
{
    edit([&icon](SavedFilterDraft &draft) { draft.icon = icon; });
}

void FilterEditorController::setColorHex(const QString &colorHex)
{
    edit([&colorHex](SavedFilterDraft &draft) { draft.colorHex = colorHex; });
}

QColor FilterEditorController::color() const
{
    return ColorHex::color(m_draft.colorHex);
}

void FilterEditorController::setText(const QString &text)
{
    edit([&text](SavedFilterDraft &draft) { draft.criteria.text = text; });
}

void FilterEditorController::setDateScope(const QString &scope)
{
    edit([&scope](SavedFilterDraft &draft) { draft.criteria.dateScope = scope; });
}

void FilterEditorController::setSharing(const QString &sharing)
{
    edit([&sharing](SavedFilterDraft &draft) { draft.criteria.sharing = sharing; });
}

void FilterEditorController::setIncludeCompleted(bool include)
{
    edit([include](SavedFilterDraft &draft) { draft.criteria.includeCompleted = include; });
}

QStringList FilterEditorController::icons()
{
    return { u"line.3.horizontal.decrease.circle"_s,
             u"star"_s,
             u"flag"_s,
             u"bolt"_s,
             u"calendar"_s,
             u"person.2"_s,
             u"tray.full"_s,
             u"sparkles"_s,
             u"tag"_s,
             u"clock"_s };
}

QVariantList FilterEditorController::colors()
{
    QVariantList colors;
    for (const QStringView hex : PickerPalette::colors)
        colors.append(QVariantMap { { u"hex"_s, hex.toString() }, { u"color"_s, ColorHex::color(hex.toString()) } });
    return colors;
}

QVariantList FilterEditorController::dateScopes()
{
    return mapsOf(dateScopeChoices());
}

int FilterEditorController::dateScopeIndex() const
{
    const QList<Choice> &choices = dateScopeChoices();
    const auto found = std::find_if(choices.cbegin(), choices.cend(),
                                    [this](const Choice &choice) { return choice.value == dateScope(); });
    return found == choices.cend() ? -1 : int(found - choices.cbegin());
}

QVariantList FilterEditorController::sharingScopes()
{
    return mapsOf({ { u"all"_s, u"All tasks"_s },
                    { u"personal"_s, u"Personal only"_s },
                    { u"shared"_s, u"Shared only"_s },
                    { u"assignedToMe"_s, u"I'm taking"_s },
                    { u"assignedToPartner"_s, u"They're taking"_s } });
}

QString FilterEditorController::listsCaption() const
{
    return caption(u"Lists"_s, m_draft.criteria.listIDs.size(), u"all"_s);
}

QString FilterEditorController::tagsCaption() const
{
    return caption(u"Tags"_s, m_draft.criteria.tagIDs.size(), u"any"_s);
}

QString FilterEditorController::prioritiesCaption() const
{
    return m_draft.criteria.priorities.isEmpty() ? u"Priority · any"_s : u"Priority"_s;
}

QVariantList FilterEditorController::listPills() const
{
    FetchDescriptor<TaskList> fetch;
    fetch.sortBy = { SortDescriptor<TaskList>::by(&TaskList::sortOrder) };
    QVariantList pills;
    for (const TaskList *list : m_context.fetch(fetch).valueOr({}))
        pills.append(pill(UuidText::format(list->id()), list->name(), list->icon(), ColorHex::color(list->colorHex()),
                          m_draft.criteria.listIDs.contains(list->id())));
    return pills;
}

QVariantList FilterEditorController::tagPills() const
{
    FetchDescriptor<Tag> fetch;
    fetch.sortBy = { SortDescriptor<Tag>::by(&Tag::name) };
    QVariantList pills;
    for (const Tag *tag : m_context.fetch(fetch).valueOr({}))
        pills.append(pill(UuidText::format(tag->id()), u"#"_s + tag->name(), QString(),
                          ColorHex::color(tag->colorHex()), m_draft.criteria.tagIDs.contains(tag->id())));
    return pills;
}

QVariantList FilterEditorController::priorityPills() const
{
    static const QString labels[] { u"None"_s, u"Low"_s, u"Medium"_s, u"High"_s };
    QVariantList pills;
    for (int priority = 3; priority >= 0; --priority)
        pills.append(pill(QString::number(priority), labels[priority], priority > 0 ? u"flag.fill"_s : u"flag"_s,
                          m_theme.priorityColor(priority), m_draft.criteria.priorities.contains(priority)));
    return pills;
}
