# Local notifications: the centre's interface, its in-memory implementation, and the desktop
# centre with its persisted pending requests, their writer, and the freedesktop D-Bus presenter.
target_sources(quorvale_platform PRIVATE
    notifications/desktopnotificationcenter.cpp notifications/desktopnotificationcenter.h
    notifications/freedesktopnotifications.cpp notifications/freedesktopnotifications.h
    notifications/memorynotificationcenter.cpp notifications/memorynotificationcenter.h
    notifications/notificationcategory.h
    notifications/notificationcenter.cpp notifications/notificationcenter.h
    notifications/notificationdelegate.h
    notifications/notificationpresenter.h
    notifications/notificationrequest.h
    notifications/notificationschedule.cpp notifications/notificationschedule.h
    notifications/pendingnotificationfile.cpp notifications/pendingnotificationfile.h
    notifications/pendingnotificationwriter.cpp notifications/pendingnotificationwriter.h
    notifications/repeatedreminders.cpp notifications/repeatedreminders.h
)
