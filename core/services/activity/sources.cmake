# The activity log of what changed, by whom.
target_sources(quorvale_core PRIVATE
    services/activity/activitylogger.cpp services/activity/activitylogger.h
)
