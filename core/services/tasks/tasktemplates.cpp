/*
 * Creates, renames, orders and removes task templates, and each change that takes effect ends in
 * saveOrKeepPending(). The display order lives in the sort order, which saveAsTemplate() extends
 * at the end and move() numbers afresh.
 */
#include "core/services/tasks/tasktemplates.h"

#include "core/models/tasktemplate.h"
#include "core/services/tasks/tasktemplatebuilder.h"
#include "platform/store/modelcontext.h"
#include "platform/store/saveorkeeppending.h"

using namespace Qt::StringLiterals;

TaskTemplate *TaskTemplates::saveAsTemplate(const TaskItem &task, const QString &name, ModelContext &context)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return nullptr;
    double sortOrder = 0;
    // A failed read counts as no templates, so the new one then gets 0.
    const QList<TaskTemplate *> existing = context.fetch<TaskTemplate>().valueOr({});
    if (!existing.isEmpty()) {
        const auto last = std::max_element(existing.cbegin(), existing.cend(), [](const auto *a, const auto *b) {
            return a->sortOrder() < b->sortOrder();
        });
        // Goes by the largest order and not by the count, since removals leave gaps: 0, 1 and 5
        // give 6.
        sortOrder = (*last)->sortOrder() + 1;
    }
    auto *tmpl = new TaskTemplate(trimmed, u"doc.on.doc"_s);
    tmpl->setSortOrder(sortOrder);
    tmpl->setPayload(TaskTemplateBuilder::payload(task));
    context.insert(tmpl);
    saveOrKeepPending(context);
    return tmpl;
}

void TaskTemplates::rename(TaskTemplate &tmpl, const QString &name, ModelContext &context)
{
    // An unchanged name causes no edit and no save.
    if (tmpl.name() == name)
        return;
    tmpl.setName(name);
    saveOrKeepPending(context);
}

void TaskTemplates::move(const QList<TaskTemplate *> &ordered, qsizetype from, qsizetype to, ModelContext &context)
{
    // Both are indexes into the given order, and a move out of range or onto itself does nothing.
    if (from < 0 || from >= ordered.size() || to < 0 || to >= ordered.size() || from == to)
        return;
    QList<TaskTemplate *> reordered = ordered;
    reordered.move(from, to);
    // Moving A from 0 to 2 in A, B, C gives B 0, C 1 and A 2. Numbering them all also closes
    // earlier gaps, so the list passed in has to be the complete order.
    for (qsizetype i = 0; i < reordered.size(); ++i)
        reordered[i]->setSortOrder(double(i));
    saveOrKeepPending(context);
}

void TaskTemplates::remove(TaskTemplate &tmpl, ModelContext &context)
{
    context.remove(&tmpl);
    saveOrKeepPending(context);
}
