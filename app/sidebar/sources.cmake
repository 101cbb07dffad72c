# The Tasks sidebar's controller and its row model.
target_sources(quorvale_app PRIVATE
    sidebar/sidebarcontroller.cpp sidebar/sidebarcontroller.h
    sidebar/sidebarmodel.cpp sidebar/sidebarmodel.h
)
