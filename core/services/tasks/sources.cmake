# Tasks: the queries and their order and groups, the edits, templates, reminders and the day review.
target_sources(quorvale_core PRIVATE
    services/tasks/dayload.cpp services/tasks/dayload.h
    services/tasks/notificationservice.cpp services/tasks/notificationservice.h
    services/tasks/recordprefetch.h
    services/tasks/recoveryreview.cpp services/tasks/recoveryreview.h
    services/tasks/tagorder.cpp services/tasks/tagorder.h
    services/tasks/tagresolver.cpp services/tasks/tagresolver.h
    services/tasks/taskactions.cpp services/tasks/taskactions.h
    services/tasks/taskboarddrop.cpp services/tasks/taskboarddrop.h
    services/tasks/taskdaywindow.cpp services/tasks/taskdaywindow.h
    services/tasks/taskdragpayload.cpp services/tasks/taskdragpayload.h
    services/tasks/taskdependencyhelper.cpp services/tasks/taskdependencyhelper.h
    services/tasks/taskgroup.h
    services/tasks/taskgrouping.cpp services/tasks/taskgrouping.h
    services/tasks/taskindex.cpp services/tasks/taskindex.h
    services/tasks/tasklistsection.cpp services/tasks/tasklistsection.h
    services/tasks/taskqueries.cpp services/tasks/taskqueries.h
    services/tasks/taskqueriessorting.cpp
    services/tasks/taskreorder.cpp services/tasks/taskreorder.h
    services/tasks/taskservice.cpp services/tasks/taskservice.h
    services/tasks/tasktemplatebuilder.cpp services/tasks/tasktemplatebuilder.h
    services/tasks/tasktemplates.cpp services/tasks/tasktemplates.h
)
