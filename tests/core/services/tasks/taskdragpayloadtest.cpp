/*
 * Checks the text form in which dragged tasks travel. Encoding writes one id per line; decoding
 * looks the ids up in the fixture's store and returns the task objects.
 */
#include "core/services/tasks/taskdragpayload.h"

#include "core/models/taskitem.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using TaskDragPayloadTest = ServicesFixture;

TEST_F(TaskDragPayloadTest, WhatASourceEncodesEveryTargetDecodesToTheSameTasks)
{
    TaskItem *a = task(u"a"_s).build();
    TaskItem *b = task(u"b"_s).build();

    // The null entry is skipped without leaving a blank line, so the text holds two ids with one
    // newline between them.
    const QString text = TaskDragPayload::encode({ a, b, nullptr });

    EXPECT_EQ(text, UuidText::format(a->id()) + u'\n' + UuidText::format(b->id()));
    EXPECT_EQ(TaskDragPayload::decode(text, context()), (QList<TaskItem *> { a, b }));
    EXPECT_EQ(TaskDragPayload::mimeType(), u"text/x-quorvale-task-ids"_s);
}

TEST_F(TaskDragPayloadTest, DecodingKeepsTheTasksItKnowsOnceInTheirOrder)
{
    TaskItem *a = task(u"a"_s).build();
    TaskItem *b = task(u"b"_s).build();
    const QString upper = UuidText::format(b->id());
    // Empty text, a malformed id and the id of no stored task give an empty list. In the last case
    // spaces, braces and blank lines are ignored and the repeated id of b counts once, hence b, a.
    const std::pair<QString, QList<TaskItem *>> cases[] = {
        { QString(), {} },
        { u"not-an-id"_s, {} },
        { UuidText::format(QUuid::createUuid()), {} },
        { upper.toLower(), { b } },
        { u"  "_s + upper + u"\r\n\n{"_s + UuidText::format(a->id()) + u"}\n"_s + upper, { b, a } },
    };
    for (const auto &[text, tasks] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(TaskDragPayload::decode(text, context()), tasks);
    }
}
} // namespace
