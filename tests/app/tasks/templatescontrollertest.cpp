/*
 * Tests the templates controller against the model context without any QML: when a selected task
 * may be saved as a template, and how the live rows follow saving, moving, renaming and removing.
 * The selection in the app state decides which task is saved, and the rows are read after
 * settling, once the query has caught up with the store.
 */
#include "app/tasks/templatescontroller.h"

#include "app/models/livequerymodel.h"
#include "core/models/taskitem.h"
#include "core/models/tasktemplate.h"
#include "tests/app/tasks/taskviewsfixture.h"
#include "tests/support/printers.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class TemplatesControllerTest : public TaskViewsFixture {
protected:
    TemplatesController m_templates { context(), m_taskIndex, m_appState };
};

TEST_F(TemplatesControllerTest, SaveIsOfferedForASelectedTaskUnderANameThatIsNotBlank)
{
    struct Case {
        QString name;
        bool selected;
        bool canSave;
    };
    // Spaces around a name don't prevent saving, but a name made of spaces alone does, and so does
    // a missing selection.
    const Case cases[] = { { u"Weekly review"_s, true, true },
                           { u"  Review  "_s, true, true },
                           { u""_s, true, false },
                           { u"   "_s, true, false },
                           { u"Weekly review"_s, false, false } };
    TaskItem *task = this->task(u"Plan the week"_s).build();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + (c.selected ? " selected" : " nothing selected"));
        m_appState.setSelectedTaskID(c.selected ? std::optional(task->id()) : std::nullopt);
        EXPECT_EQ(m_templates.canSaveAs(c.name), c.canSave);
    }
}

TEST_F(TemplatesControllerTest, TheRowsFollowTheTemplatesInTheUsersOrder)
{
    LiveQueryModel &rows = *m_templates.templates();
    // Checks the model's signals and indexes during every change below and aborts at the first
    // inconsistency.
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto column = [&rows](const QByteArray &role) {
        QStringList values;
        for (int row = 0; row < rows.rowCount(); ++row)
            values.append(rows.data(rows.index(row), rows.roleNames().key(role)).toString());
        return values;
    };
    TaskItem *weekly = task(u"Plan the week"_s).due(day(2)).build();
    TaskItem *daily = task(u"Tidy up"_s).due(day(0)).build();
    TaskItem *undated = task(u"Call home"_s).build();
    // Saving takes no task argument, so each task is selected just before its save.
    m_appState.setSelectedTaskID(weekly->id());
    ASSERT_TRUE(m_templates.saveSelected(u"Weekly"_s));
    m_appState.setSelectedTaskID(daily->id());
    ASSERT_TRUE(m_templates.saveSelected(u"Daily"_s));
    m_appState.setSelectedTaskID(undated->id());
    ASSERT_TRUE(m_templates.saveSelected(u"Call"_s));
    settle();
    EXPECT_EQ(column("name"), (QStringList { u"Weekly"_s, u"Daily"_s, u"Call"_s }));
    // The due date is kept relative: two days ahead reads +2d, today reads same day, and an
    // undated task gives no text.
    EXPECT_EQ(column("dueText"), (QStringList { u"due +2d"_s, u"due same day"_s, QString() }));

    m_templates.move(2, 0);
    settle();
    EXPECT_EQ(column("name"), (QStringList { u"Call"_s, u"Weekly"_s, u"Daily"_s }));
    // After the move Call is at row 0 and Weekly at row 1, so row 1 is the one renamed.
    m_templates.rename(static_cast<TaskTemplate *>(rows.records().at(1)), u"Weekly review"_s);
    settle();
    EXPECT_EQ(column("name"), (QStringList { u"Call"_s, u"Weekly review"_s, u"Daily"_s }));

    ASSERT_FALSE(rows.records().isEmpty());
    m_templates.remove(static_cast<TaskTemplate *>(rows.records().at(0)));
    settle();
    EXPECT_EQ(column("name"), (QStringList { u"Weekly review"_s, u"Daily"_s }));
}
} // namespace
