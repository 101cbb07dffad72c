# The Tasks section's middle column: the list and board with their models, the quick-add bar and
# the row commands, the templates, the review of a day that did not go to plan, the saved-filter
# editor and "Add from Text"; and the tray panel's quick-add field.
target_sources(quorvale_app PRIVATE
    tasks/captureproposalrow.h
    tasks/capturetextcontroller.cpp tasks/capturetextcontroller.h
    tasks/filtereditorcontroller.cpp tasks/filtereditorcontroller.h
    tasks/filtermenucontroller.cpp tasks/filtermenucontroller.h
    tasks/listchoices.cpp tasks/listchoices.h
    tasks/trayquickaddcontroller.cpp tasks/trayquickaddcontroller.h
    tasks/prioritychoices.cpp tasks/prioritychoices.h
    tasks/quickaddbarcontroller.cpp tasks/quickaddbarcontroller.h
    tasks/quickaddchip.h
    tasks/recoverycontroller.cpp tasks/recoverycontroller.h
    tasks/taskboardcolumn.cpp tasks/taskboardcolumn.h
    tasks/taskboardcontroller.cpp tasks/taskboardcontroller.h
    tasks/taskboardnavigation.cpp tasks/taskboardnavigation.h
    tasks/taskcheckboxtexts.cpp tasks/taskcheckboxtexts.h
    tasks/taskdrag.cpp tasks/taskdrag.h
    tasks/tasklistcontroller.cpp tasks/tasklistcontroller.h
    tasks/tasklistmodel.cpp tasks/tasklistmodel.h
    tasks/tasksectionrows.cpp tasks/tasksectionrows.h
    tasks/taskrowcommands.cpp tasks/taskrowcommands.h
    tasks/taskrowface.h
    tasks/taskrowpresenter.cpp tasks/taskrowpresenter.h
    tasks/taskspokentext.cpp tasks/taskspokentext.h
    tasks/taskviews.cpp tasks/taskviews.h
    tasks/templatescontroller.cpp tasks/templatescontroller.h
)
