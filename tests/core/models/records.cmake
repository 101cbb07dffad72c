# Tests of the record types beside tasks, lists, folders, tags and comments, and of their stored values.
quorvale_add_test(core_records_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/recordanswerstest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/recordstest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/storedvaluestest.cpp
)
