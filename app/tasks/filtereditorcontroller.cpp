/*
 * Holds the draft of a saved filter while it is edited and builds the choices and pills that show
 * its state. startNew() or startEditing() sets the draft, the setters and toggles change it
 * through edit(), and save() writes it to the context. The choices are computed from the draft on
 * each call, and lists and tags are fetched anew, so draftChanged is the signal to read them
 * again. Until save() the edits touch only the draft.
 */
#include "app/tasks/filtereditorcontroller.h"

#include "app/menuchoice.h"
#include "app/tasks/prioritychoices.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/tasklist.h"
#include "core/services/tasks/tagorder.h"
#include "core/support/colorhex.h"
#include "core/support/theme/pickerpalette.h"
#include "core/support/theme/spokennames.h"
#include "core/support/theme/thememanager.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Pairs the value kept in the filter's criteria with the text shown for it, so the stored value
// doesn't depend on the language.
struct Choice {
    QString value;
    const char *label; // translated when shown
};

const QList<Choice> &dateScopeChoices()
{
    // The list is built once, so it holds untranslated texts. Their context must stay
    // "FilterEditorController", since choicesOf() looks them up with that class's tr(). The order
    // here also sets the numbers dateScopeIndex() returns.
    static const QList<Choice> choices { { u"any"_s, QT_TRANSLATE_NOOP("FilterEditorController", "Any") },
                                         { u"today"_s, QT_TRANSLATE_NOOP("FilterEditorController", "Today") },
                                         { u"next7"_s, QT_TRANSLATE_NOOP("FilterEditorController", "Next 7") },
                                         { u"overdue"_s, QT_TRANSLATE_NOOP("FilterEditorController", "Overdue") },
                                         { u"thisWeek"_s, QT_TRANSLATE_NOOP("FilterEditorController", "This Week") },
                                         { u"noDate"_s, QT_TRANSLATE_NOOP("FilterEditorController", "No Date") },
                                         { u"upcoming"_s, QT_TRANSLATE_NOOP("FilterEditorController", "Upcoming") } };
    return choices;
}

// Marks the entry whose value equals current; if none does, the entries come back with no mark.
QVariantList choicesOf(const QList<Choice> &choices, const QString &current)
{
    QList<MenuChoice> entries;
    for (const Choice &choice : choices)
        entries.append(
            MenuChoice(FilterEditorController::tr(choice.label), choice.value).markedCurrent(choice.value == current));
    return MenuChoice::list(entries);
}

// A pill requires what it names while it is on; a click turns it on or off.
MenuChoice pill(const QVariant &key, const QString &label, const QString &icon, const QColor &color, bool on)
{
    // The tooltip says what a click would do and the accessible name says what is so now: a pill
    // "Work" that is on reads "Remove Work" and "Work selected".
    return MenuChoice(label, key)
        .withSymbol(icon)
        .withColor(color)
        .markedCurrent(on)
        .withToolTip(
            (on ? FilterEditorController::tr("Remove %1") : FilterEditorController::tr("Require %1")).arg(label))
        .withAccessibleName(
            (on ? FilterEditorController::tr("%1 selected") : FilterEditorController::tr("%1 not selected"))
                .arg(label));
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
    // Lists and tags can change in the store while the draft stays the same, and the pills show
    // their names, icons and colors, so this is announced like an edit.
    if (changes.touches(TaskList::staticEntityType()) || changes.touches(Tag::staticEntityType())
        || changes.touches(SavedFilter::staticEntityType()))
        Q_EMIT draftChanged();
}

void FilterEditorController::startNew()
{
    // Without an id, existing() returns null and save() passes that null on to the draft.
    m_existingID.reset();
    m_draft = {};
    Q_EMIT draftChanged();
}

void FilterEditorController::startEditing(SavedFilter *filter)
{
    // Only the id is kept, not the pointer, so nothing here refers to a filter object that may be
    // deleted while the editor is open. A null filter gives the same state as startNew().
    m_existingID = filter ? std::optional(filter->id()) : std::nullopt;
    m_draft = filter ? SavedFilterDraft::of(*filter) : SavedFilterDraft {};
    Q_EMIT draftChanged();
}

bool FilterEditorController::save()
{
    // canSave() is tested first, so a draft that fails it never reaches the context. A null result
    // from the draft's save counts as failure.
    return canSave() && m_draft.save(existing(), m_appState, m_context) != nullptr;
}

SavedFilter *FilterEditorController::existing() const
{
    // Looked up again at each call, because only the id is remembered.
    return m_existingID ? m_context.find<SavedFilter>(*m_existingID) : nullptr;
}

// The one path for changes to single fields. The change is made on a copy and compared with the
// draft, so setting a name to what it already is emits nothing, and a control that writes back the
// value it was just given doesn't start another round of updates.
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
    // The id arrives as the text that listPills() put in the pill's key; text that doesn't parse
    // is ignored.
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
    // Takes the plain number that priorityPills() uses as its key, so there is nothing to parse.
    edit([priority](SavedFilterDraft &draft) { draft.togglePriority(priority); });
}

QString FilterEditorController::title() const
{
    return isNew() ? tr("New Filter") : tr("Edit Filter");
}

QString FilterEditorController::saveTitle() const
{
    return isNew() ? tr("Create Filter") : tr("Save Changes");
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
    // Plain symbol names with no mark on the current one, unlike colors().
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

QVariantList FilterEditorController::colors() const
{
    QList<MenuChoice> colors;
    for (const QStringView hex : PickerPalette::colors) {
        const QString value = hex.toString();
        // The hex text is both the value and what is compared, exactly as written: a draft color
        // in different letter case than the palette's would leave no entry marked.
        colors.append(MenuChoice(SpokenNames::color(value), value)
                          .withColor(ColorHex::color(value))
                          .markedCurrent(value == m_draft.colorHex));
    }
    return MenuChoice::list(colors);
}

QVariantList FilterEditorController::dateScopes() const
{
    return choicesOf(dateScopeChoices(), dateScope());
}

int FilterEditorController::dateScopeIndex() const
{
    const QList<Choice> &choices = dateScopeChoices();
    const auto found = std::find_if(choices.cbegin(), choices.cend(),
                                    [this](const Choice &choice) { return choice.value == dateScope(); });
    // The position in dateScopeChoices(), counted from 0: "today" gives 1 and "upcoming" gives 6.
    // A scope that isn't in the list gives -1, so no entry is selected.
    return found == choices.cend() ? -1 : int(found - choices.cbegin());
}

QVariantList FilterEditorController::sharingScopes() const
{
    // The list lives only for this call, which is enough because choicesOf() copies what it needs
    // into its entries.
    return choicesOf({ { u"all"_s, QT_TRANSLATE_NOOP("FilterEditorController", "All tasks") },
                       { u"personal"_s, QT_TRANSLATE_NOOP("FilterEditorController", "Personal only") },
                       { u"shared"_s, QT_TRANSLATE_NOOP("FilterEditorController", "Shared only") },
                       { u"assignedToMe"_s, QT_TRANSLATE_NOOP("FilterEditorController", "I'm taking") },
                       { u"assignedToPartner"_s, QT_TRANSLATE_NOOP("FilterEditorController", "They're taking") } },
                     sharing());
}

QString FilterEditorController::listsCaption() const
{
    // "Lists · all" while nothing is chosen, "Lists · 2 selected" after.
    const qsizetype chosen = m_draft.criteria.listIDs.size();
    // Counted from the ids in the draft, so no fetch is needed.
    return chosen == 0 ? tr("Lists · all") : tr("Lists · %1 selected").arg(chosen);
}

QString FilterEditorController::tagsCaption() const
{
    const qsizetype chosen = m_draft.criteria.tagIDs.size();
    // With no tag chosen the caption says "any"; with two it reads "Tags · 2 selected".
    return chosen == 0 ? tr("Tags · any") : tr("Tags · %1 selected").arg(chosen);
}

QString FilterEditorController::prioritiesCaption() const
{
    // Unlike the lists and tags captions, this one gives no number once something is chosen.
    return m_draft.criteria.priorities.isEmpty() ? tr("Priority · any") : tr("Priority");
}

QVariantList FilterEditorController::listPills() const
{
    FetchDescriptor<TaskList> fetch;
    // Sorted by the lists' own sort order. If the fetch fails, valueOr({}) gives an empty list and
    // no pills are made.
    fetch.sortBy = { SortDescriptor<TaskList>::by(&TaskList::sortOrder) };
    QList<MenuChoice> pills;
    for (const TaskList *list : m_context.fetch(fetch).valueOr({}))
        pills.append(pill(UuidText::format(list->id()), list->name(), list->icon(), ColorHex::color(list->colorHex()),
                          m_draft.criteria.listIDs.contains(list->id())));
    return MenuChoice::list(pills);
}

QVariantList FilterEditorController::tagPills() const
{
    QList<MenuChoice> pills;
    // The "#" belongs to the label only; the key is the tag's id, which toggleTag() parses. The
    // empty icon name means a tag pill names no symbol.
    for (const Tag *tag : TagOrder::byName(m_context.fetch<Tag>().valueOr({})))
        pills.append(pill(UuidText::format(tag->id()), u"#"_s + tag->name(), QString(),
                          ColorHex::color(tag->colorHex()), m_draft.criteria.tagIDs.contains(tag->id())));
    return MenuChoice::list(pills);
}

QVariantList FilterEditorController::priorityPills() const
{
    QList<MenuChoice> pills;
    // Runs from 3 down to 0, so the highest number comes first and four pills are made. Priorities
    // 3, 2 and 1 get the filled flag and 0 the plain one.
    for (int priority = 3; priority >= 0; --priority)
        pills.append(pill(priority, PriorityChoices::nameOf(priority), priority > 0 ? u"flag.fill"_s : u"flag"_s,
                          m_theme.priorityColor(priority), m_draft.criteria.priorities.contains(priority)));
    return MenuChoice::list(pills);
}
