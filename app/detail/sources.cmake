# The task detail panel: one controller per section, acting on the shown task.
target_sources(quorvale_app PRIVATE
    detail/attachmentrow.h
    detail/attachmentscontroller.cpp detail/attachmentscontroller.h
    detail/attachmenttokens.cpp detail/attachmenttokens.h
    detail/commentscontroller.cpp detail/commentscontroller.h
    detail/datepopovercontroller.cpp detail/datepopovercontroller.h
    detail/datesummarycontroller.cpp detail/datesummarycontroller.h
    detail/dependenciescontroller.cpp detail/dependenciescontroller.h
    detail/focusestimatecontroller.cpp detail/focusestimatecontroller.h
    detail/leadingrowsmodel.cpp detail/leadingrowsmodel.h
    detail/subtaskscontroller.cpp detail/subtaskscontroller.h
    detail/tagscontroller.cpp detail/tagscontroller.h
    detail/taskactionscontroller.cpp detail/taskactionscontroller.h
    detail/taskcompletioncontroller.cpp detail/taskcompletioncontroller.h
    detail/taskdetailcontroller.cpp detail/taskdetailcontroller.h
    detail/taskhistorycontroller.cpp detail/taskhistorycontroller.h
    detail/tasklistrowcontroller.cpp detail/tasklistrowcontroller.h
    detail/tasksection.cpp detail/tasksection.h
    detail/tasksharingcontroller.cpp detail/tasksharingcontroller.h
    detail/tasktextcontroller.cpp detail/tasktextcontroller.h
    detail/timefieldcontroller.cpp detail/timefieldcontroller.h
)
