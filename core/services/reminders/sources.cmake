# The reminder engine: habit reminders, the overdue digest and follow-ups, snoozes, and the
# answers to notification buttons.
target_sources(quorvale_core PRIVATE
    services/reminders/habitreminders.cpp services/reminders/habitreminders.h
    services/reminders/overduereminders.cpp services/reminders/overduereminders.h
    services/reminders/reminderengine.cpp services/reminders/reminderengine.h
    services/reminders/reminderpayload.cpp services/reminders/reminderpayload.h
    services/reminders/remindertarget.cpp services/reminders/remindertarget.h
    services/reminders/taskremindercatchup.cpp services/reminders/taskremindercatchup.h
    services/reminders/taskreminderreconciler.cpp services/reminders/taskreminderreconciler.h
)
