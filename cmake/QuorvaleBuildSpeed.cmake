# Keeps a cold build short enough for a two-core CI machine: sources compile in unity batches, and
# each library and test program reads Qt and GoogleTest from a precompiled header instead of
# parsing them again for every batch. A folder that rebuilds single files often can turn the
# batches off with -DCMAKE_UNITY_BUILD=OFF; the result is the same program either way.
if(NOT DEFINED CMAKE_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
endif()
# Batches of 16 rather than 8 take a third less processor time: each batch reads the precompiled
# header and compiles the templates and inline functions its sources share once.
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()
# GCC reads each source in a batch as a header, and then flags coroutine frames that hold a type
# from the source's anonymous namespace; that warning is meant for types declared in real headers.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
endif()

# A target's moc step waits only for what it generates itself, not for every library it links: the
# application's, one of the longest steps, runs while the core library compiles instead of after
# it, and a test program's sources may compile beside the library they test. No target includes
# another's generated headers.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# The test and benchmark programs link with lld, which takes a few seconds where GNU ld took 20 to
# 60 for each program carrying the libraries' debug information; the application keeps the
# system's linker.
find_program(QUORVALE_LLD ld.lld)
if(QUORVALE_LLD)
    set(QUORVALE_TEST_LINK_OPTIONS -fuse-ld=lld)
endif()

# ccache compiles with precompiled headers only when told to ignore their timestamps; the setting
# travels with the build rather than in the user's own ccache configuration.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    endif()
endif()

set(QUORVALE_QT_CORE_HEADERS
    <algorithm> <functional> <memory> <optional> <vector>
    <QByteArray> <QDateTime> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QList> <QObject>
    <QPointer> <QSet> <QString> <QStringList> <QTimeZone> <QUuid> <QVariant>
)
set(QUORVALE_QT_QUICK_HEADERS <QColor> <QQmlEngine> <QQuickItem> <QQuickWindow> <QtQml/qqmlregistration.h>)
set(QUORVALE_TEST_HEADERS <gmock/gmock.h> <gtest/gtest.h> <QSignalSpy> <QTest>)

# Precompiles the headers most of the target's sources include: Qt Core for every target, Qt
# Quick with QUICK, GoogleTest and Qt Test with TESTS.
function(quorvale_precompile_headers target)
    cmake_parse_arguments(P "QUICK;TESTS" "" "" ${ARGN})
    set(headers ${QUORVALE_QT_CORE_HEADERS})
    if(P_QUICK)
        list(APPEND headers ${QUORVALE_QT_QUICK_HEADERS})
    endif()
    if(P_TESTS)
        list(APPEND headers ${QUORVALE_TEST_HEADERS})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Gives the application's and the widget program's libraries one precompiled header of Qt Core
# and Qt Quick, built by a target that compiles nothing else, so that neither program's build
# waits for the other's library. Both compile with the same flags and Qt macros, which GCC needs to
# take a header built for another target (and -Winvalid-pch reports when it doesn't).
function(quorvale_share_quick_headers target)
    if(NOT TARGET quickheaders)
        set(source "${PROJECT_BINARY_DIR}/quickheaders.cpp")
        file(CONFIGURE OUTPUT ${source} CONTENT "// Holds the Qt Quick libraries' precompiled header.\n")
        add_library(quickheaders OBJECT ${source})
        set_target_properties(quickheaders PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        target_link_libraries(quickheaders PRIVATE quorvale_widgetdata Qt::Widgets Qt::Qml Qt::Quick)
        quorvale_precompile_headers(quickheaders QUICK)
    endif()
    target_precompile_headers(${target} REUSE_FROM quickheaders)
endfunction()

# Compiles a program's moc output without the precompiled header: the output holds nothing for most
# test and benchmark programs, whose classes moc reads in the libraries they link, and a few small
# classes for the rest, while reading a precompiled header of Qt and GoogleTest took 2 to 5 s a
# program.
function(quorvale_moc_without_precompiled_headers target)
    get_target_property(folder ${target} BINARY_DIR)
    set_source_files_properties(${folder}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
