# Run by ctest as it starts, for one test program (quorvale_add_test): registers its tests a Google
# Test suite at a time, a large suite in parts of at most PART_SIZE tests, rather than one process
# a test. Starting a program that links Qt Quick costs a quarter of a second of processor time
# before its first test, which a run of thousands of tests paid thousands of times. Tests of one
# suite share a process as they do when the program runs on its own.
#
# Set by the caller: PROGRAM, PREFIX (the test names' start), FILTER (tests another setting runs,
# as a Google Test filter, or empty), FIXTURES (fixtures the tests need, or empty).
set(PART_SIZE 16)

if(NOT EXISTS "${PROGRAM}")
    add_test("${PREFIX}NOT_BUILT" "${PREFIX}NOT_BUILT")
    return()
endif()

# The suites and their sizes, listed again only when the program changed.
set(suites_file "${PROGRAM}.suites")
if(NOT EXISTS "${suites_file}" OR "${PROGRAM}" IS_NEWER_THAN "${suites_file}")
    set(filter_argument)
    if(FILTER)
        set(filter_argument "--gtest_filter=-${FILTER}")
    endif()
    # Listing starts the program whole: under the sanitizers on a busy host that takes longer than
    # a few seconds.
    execute_process(COMMAND "${PROGRAM}" --gtest_list_tests ${filter_argument}
        OUTPUT_FILE "${suites_file}.listing" ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed (${result}):\n${errors}")
    endif()
    # A suite's line is its name and a dot, its tests' lines are indented below it; both may end
    # in a comment naming a parameter.
    file(STRINGS "${suites_file}.listing" lines)
    set(counts)
    set(suite)
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ #][^ ]*)\\.")
            if(suite)
                list(APPEND counts "${suite} ${count}")
            endif()
            set(suite "${CMAKE_MATCH_1}")
            set(count 0)
        elseif(line MATCHES "^  [^ ]")
            math(EXPR count "${count} + 1")
        endif()
    endforeach()
    if(suite)
        list(APPEND counts "${suite} ${count}")
    endif()
    list(JOIN counts "\n" text)
    file(WRITE "${suites_file}" "${text}\n")
    file(REMOVE "${suites_file}.listing")
endif()

get_filename_component(directory "${PROGRAM}" DIRECTORY)
set(exclude)
if(FILTER)
    set(exclude "-${FILTER}")
endif()
file(STRINGS "${suites_file}" entries)
foreach(entry IN LISTS entries)
    separate_arguments(entry UNIX_COMMAND "${entry}")
    list(GET entry 0 suite)
    list(GET entry 1 count)
    math(EXPR parts "(${count} + ${PART_SIZE} - 1) / ${PART_SIZE}")
    math(EXPR last "${parts} - 1")
    foreach(part RANGE ${last})
        set(name "${PREFIX}${suite}")
        set(environment "QT_QPA_PLATFORM=offscreen")
        # Google Test's own sharding deals the suite's tests round the parts.
        if(parts GREATER 1)
            math(EXPR number "${part} + 1")
            string(APPEND name ".part${number}of${parts}")
            list(APPEND environment "GTEST_TOTAL_SHARDS=${parts}" "GTEST_SHARD_INDEX=${part}")
        endif()
        add_test("${name}" "${PROGRAM}" "--gtest_filter=${suite}.*${exclude}")
        # Each test had 300 s of its own; a part's first test keeps that, and each further one
        # adds a minute, far above what a test takes under the sanitizers on a busy host.
        math(EXPR timeout "300 + 60 * ((${count} + ${parts} - 1) / ${parts} - 1)")
        set_tests_properties("${name}" PROPERTIES
            WORKING_DIRECTORY "${directory}"
            ENVIRONMENT "${environment}"
            TIMEOUT ${timeout}
            LABELS program)
        if(FIXTURES)
            set_tests_properties("${name}" PROPERTIES FIXTURES_REQUIRED "${FIXTURES}")
        endif()
    endforeach()
endforeach()
