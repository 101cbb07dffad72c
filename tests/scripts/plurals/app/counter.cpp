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
