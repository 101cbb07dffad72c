/*
 * Builds counted texts through tr() and translate(), where n replaces %n and picks the plural
 * form.
 */
#include "app/counter.h"

QString Counter::tasks(int n) const
{
    return tr("%n task(s)", nullptr, n);
}

QString Counter::habits(int n) const
{
    return tr(
        "%n habit(s)", nullptr, n);
}

QString Counter::lists(int n) const
{
    return QCoreApplication::translate("Counter", "%n list(s)", nullptr, n);
}

QString Counter::weeks(int n) const
{
    // The macros just mark the texts for extraction; the translation happens when tr() gets the
    // array entry.
    static const char *const counted[] = { QT_TRANSLATE_N_NOOP("Counter", "%n week(s)"),
                                           QT_TR_N_NOOP("%n month(s)") };
    return tr(counted[0], nullptr, n) + tr("%n event(s)", nullptr, n);
}

QString TaskRowPresenter::blocked(int n) const
{
    return tr("Blocked by %n task(s)", nullptr, n);
}
