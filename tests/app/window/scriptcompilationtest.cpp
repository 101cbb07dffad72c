/*
 * Checks the QV4_JIT_CALL_THRESHOLD value chosen for a given environment: "100" when the variable
 * is missing or empty, otherwise the user's own text unchanged, even "0".
 */
#include "app/window/scriptcompilation.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ScriptCompilationTest, FunctionsAreCompiledOnlyOnceHotUnlessTheUserChoseAThreshold)
{
    struct Case {
        const char *name;
        QString userThreshold; // empty: not set
        QByteArray expected;
    };
    const Case cases[] = {
        { "not set", QString(), "100" },
        { "set empty", u""_s, "100" },
        { "the user's own", u"3"_s, "3" },
        { "compiling at once", u"0"_s, "0" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment;
        environment.insert(u"HOME"_s, u"/home/ann"_s);
        // Asks isNull() rather than isEmpty(), so that "set empty" does insert the variable and
        // stays a different case from "not set".
        if (!c.userThreshold.isNull())
            environment.insert(u"QV4_JIT_CALL_THRESHOLD"_s, c.userThreshold);
        EXPECT_EQ(ScriptCompilation::callThreshold(environment), c.expected);
    }
}
