set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(-Wall -Wextra)
# Every multiply and add rounds on its own, as GCC does for ISO C++: clang would otherwise fuse
# them when it folds constants, and the same drawing would differ between compilers.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-ffp-contract=off)
endif()
if(QUORVALE_WERROR)
    add_compile_options(-Werror)
endif()
add_compile_definitions(
    QT_NO_CAST_FROM_ASCII
    QT_STRICT_ITERATORS
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_BEFORE=0x060400
)

if(QUORVALE_BUILD_ASAN)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(QUORVALE_BUILD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QUORVALE_BUILD_FUZZ needs clang (configure with CXX=clang++)")
    endif()
    # Coverage for libFuzzer in every library; the fuzz programs add the fuzzer's main. Clang 14
    # cannot place the function-type check's prologue data in coroutines split across sections.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
