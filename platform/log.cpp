#include "platform/log.h"

// Debug lines are left out unless asked for, e.g. QT_LOGGING_RULES="com.dorvinhalt.quorvale.*.debug=true".

Q_LOGGING_CATEGORY(lcStore, "com.dorvinhalt.quorvale.store", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSync, "com.dorvinhalt.quorvale.sync", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDefaults, "com.dorvinhalt.quorvale.defaults", QtInfoMsg)
Q_LOGGING_CATEGORY(lcApp, "com.dorvinhalt.quorvale.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMigration, "com.dorvinhalt.quorvale.migration", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCalendar, "com.dorvinhalt.quorvale.calendar", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNotifications, "com.dorvinhalt.quorvale.notifications", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFocus, "com.dorvinhalt.quorvale.focus", QtInfoMsg)
