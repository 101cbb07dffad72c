# The Tasks sidebar's controller, its row model and the editors' drafts.
target_sources(quorvale_app PRIVATE
    sidebar/sidebarcontroller.cpp sidebar/sidebarcontroller.h
    sidebar/sidebareditordraft.cpp sidebar/sidebareditordraft.h
    sidebar/sidebarmodel.cpp sidebar/sidebarmodel.h
)
