# Search: ranking the store's records for a typed query, and marking the match in a title.
target_sources(quorvale_core PRIVATE
    services/search/searchengine.cpp services/search/searchengine.h
    services/search/searchhighlight.cpp services/search/searchhighlight.h
    services/search/searchresult.cpp services/search/searchresult.h
    services/search/tasksearchindex.cpp services/search/tasksearchindex.h
)
