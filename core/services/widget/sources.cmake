# The desktop widgets' snapshot: its format, its file and what goes into it.
target_sources(quorvale_core PRIVATE
    services/widget/widgethabitfigures.cpp services/widget/widgethabitfigures.h
    services/widget/widgetsnapshotbuilder.cpp services/widget/widgetsnapshotbuilder.h
    services/widget/widgetsnapshotcontent.cpp services/widget/widgetsnapshotcontent.h
)
target_sources(quorvale_widgetdata PRIVATE
    services/widget/widgetbridge.cpp services/widget/widgetbridge.h
    services/widget/widgetsnapshot.cpp services/widget/widgetsnapshot.h
)
