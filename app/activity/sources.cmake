# The activity feed: its entries, filters and wording.
target_sources(quorvale_app PRIVATE
    activity/activityfeedmodel.cpp activity/activityfeedmodel.h
    activity/activitywording.cpp activity/activitywording.h
    activity/relativetime.cpp activity/relativetime.h
)
