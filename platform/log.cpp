#include "platform/log.h"

Q_LOGGING_CATEGORY(lcStore, "com.dorvinhalt.quorvale.store")
Q_LOGGING_CATEGORY(lcSync, "com.dorvinhalt.quorvale.sync")
Q_LOGGING_CATEGORY(lcDefaults, "com.dorvinhalt.quorvale.defaults")
Q_LOGGING_CATEGORY(lcApp, "com.dorvinhalt.quorvale.app")
Q_LOGGING_CATEGORY(lcMigration, "com.dorvinhalt.quorvale.migration")
Q_LOGGING_CATEGORY(lcCalendar, "com.dorvinhalt.quorvale.calendar")
Q_LOGGING_CATEGORY(lcNotifications, "com.dorvinhalt.quorvale.notifications")
Q_LOGGING_CATEGORY(lcFocus, "com.dorvinhalt.quorvale.focus")
