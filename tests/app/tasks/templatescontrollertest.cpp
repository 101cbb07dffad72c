#include "app/tasks/templatescontroller.h"

#include "core/models/taskitem.h"
#include "tests/app/tasks/taskviewsfixture.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class TemplatesControllerTest : public TaskViewsFixture {
protected:
    TemplatesController m_templates { context(), m_appState };
};

TEST_F(TemplatesControllerTest, SaveIsOfferedForASelectedTaskUnderANameThatIsNotBlank)
{
    struct Case {
        QString name;
        bool selected;
        bool canSave;
    };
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
} // namespace
