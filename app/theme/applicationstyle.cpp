/*
 * Sets the Qt Quick Controls style through a static initialised on first call.
 */
#include "app/theme/applicationstyle.h"

#include <QQuickStyle>

using namespace Qt::StringLiterals;

void ApplicationStyle::apply()
{
    static const bool styled = [] {
        QQuickStyle::setStyle(u"Fusion"_s);
        return true;
    }();
    Q_UNUSED(styled)
}
