# Tests of the record types beside tasks, lists, folders, tags and comments, and of their stored values.
quorvale_add_test(core_records_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/recordanswerstest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/recordstest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/storedvaluestest.cpp
)
target_compile_definitions(core_records_test PRIVATE
    STORED_COLUMNS_FILE="${CMAKE_CURRENT_LIST_DIR}/data/storedcolumns.txt")
