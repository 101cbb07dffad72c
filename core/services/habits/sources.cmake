# The habit rules and figures, the check-in edits and the habit reminders.
target_sources(quorvale_core PRIVATE
    services/habits/habitcheckins.cpp services/habits/habitcheckins.h
    services/habits/habitdayadjust.h
    services/habits/habitdaycounts.cpp services/habits/habitdaycounts.h
    services/habits/habitdraft.cpp services/habits/habitdraft.h
    services/habits/habitmetrics.cpp services/habits/habitmetrics.h
    services/habits/habitpagefigures.cpp services/habits/habitpagefigures.h
    services/habits/habitreminderscheduler.cpp services/habits/habitreminderscheduler.h
    services/habits/habitservice.cpp services/habits/habitservice.h
    services/habits/habitstatistics.cpp
)
