/*
 * Lists the tags as menu choices and edits which of them the shown task carries. The choices are
 * fetched anew on each call; tagChoicesChanged() tells the view to ask again. Membership is
 * decided by tag id, not by pointer. Each edit also stamps the task's modification time, and
 * without a task nothing is changed.
 */
#include "app/detail/tagscontroller.h"

#include "app/menuchoice.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/services/tasks/tagorder.h"
#include "core/support/colorhex.h"
#include "core/support/theme/pickerpalette.h"
#include "platform/clock.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

TagsController::TagsController(ModelContext &context, QObject *parent)
    : TaskSection(context, parent)
{
    connect(&context, &ModelContext::changesPublished, this, &TagsController::onChangesPublished);
    // The choices mark the task's own tags as current, so an edit of the task can make them stale.
    connect(this, &TaskSection::taskEdited, this, &TagsController::tagChoicesChanged);
}

void TagsController::onChangesPublished(const ModelChanges &changes)
{
    // Any tag counts, attached or not, since the choices list them all.
    if (changes.touches(Tag::staticEntityType()))
        Q_EMIT tagChoicesChanged();
}

QList<Tag *> TagsController::allTags() const
{
    // A fetch that yields no value is treated as an empty list.
    return TagOrder::byName(context().fetch<Tag>().valueOr({}));
}

QVariantList TagsController::tagChoices() const
{
    QList<MenuChoice> choices;
    for (Tag *tag : allTags())
        choices.append(MenuChoice(tag->name(), QVariant::fromValue<QObject *>(tag))
                           .withColor(colorOf(tag))
                           .markedCurrent(isMember(tag)));
    return MenuChoice::list(choices);
}

bool TagsController::isMember(Tag *tag) const
{
    if (!tag || !task())
        return false;
    const QList<Tag *> tags = task()->tags();
    return std::any_of(tags.cbegin(), tags.cend(), [tag](const Tag *member) { return member->id() == tag->id(); });
}

QColor TagsController::colorOf(Tag *tag)
{
    return ColorHex::color(tag ? tag->colorHex() : QString());
}

bool TagsController::canCreate(const QString &name)
{
    return !name.trimmed().isEmpty();
}

void TagsController::toggle(Tag *tag)
{
    TaskItem *t = task();
    if (!t || !tag)
        return;
    QList<Tag *> tags = t->tags();
    const auto found =
        std::find_if(tags.cbegin(), tags.cend(), [tag](const Tag *member) { return member->id() == tag->id(); });
    if (found != tags.cend())
        tags.erase(found);
    else
        tags.append(tag);
    // The list edited above is a local copy; the task changes only here.
    t->setTags(tags);
    t->setModifiedAt(Clock::now());
}

bool TagsController::createTag(const QString &name)
{
    TaskItem *t = task();
    const QString trimmed = name.trimmed();
    if (!t || trimmed.isEmpty())
        return false;
    const QList<Tag *> tags = allTags();
    // Typing " WORK " finds an existing "work", which keeps its own spelling and colour.
    const auto existing = std::find_if(tags.cbegin(), tags.cend(), [&trimmed](const Tag *tag) {
        return tag->name().compare(trimmed, Qt::CaseInsensitive) == 0;
    });
    if (existing != tags.cend()) {
        // Keeps a tag the task already has from getting a second entry; the result is still true.
        if (!isMember(*existing))
            t->addTag(*existing);
    } else {
        // bounded() excludes its upper limit, so the index stays within the palette.
        const QString colour =
            PickerPalette::colorAt(QRandomGenerator::global()->bounded(int(PickerPalette::colors.size())));
        t->addTag(context().insert(new Tag(trimmed, colour)));
    }
    t->setModifiedAt(Clock::now());
    return true;
}

void TagsController::removeTag(Tag *tag)
{
    TaskItem *t = task();
    if (!t || !tag)
        return;
    QList<Tag *> tags = t->tags();
    // From entries A, B, A this leaves B, whereas toggle() would take out the first A and leave B,
    // A.
    tags.removeIf([tag](const Tag *member) { return member->id() == tag->id(); });
    t->setTags(tags);
    t->setModifiedAt(Clock::now());
}
