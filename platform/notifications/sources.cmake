# Local notifications: the centre's interface and its in-memory implementation.
target_sources(quorvale_platform PRIVATE
    notifications/memorynotificationcenter.cpp notifications/memorynotificationcenter.h
    notifications/notificationcenter.cpp notifications/notificationcenter.h
    notifications/notificationrequest.h
)
