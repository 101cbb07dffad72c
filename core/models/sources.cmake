# The records and the values stored inside them.
target_sources(quorvale_core PRIVATE
    models/listgroup.cpp models/listgroup.h
    models/quorvaleschema.cpp models/quorvaleschema.h
    models/recurrencerule.cpp models/recurrencerule.h
    models/tag.cpp models/tag.h
    models/taskcomment.cpp models/taskcomment.h
    models/taskitem.cpp models/taskitem.h
    models/tasklist.cpp models/tasklist.h
)
include(models/records.cmake)
