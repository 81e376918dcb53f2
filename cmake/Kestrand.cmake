# Warnings are errors in our own code; Qt's headers come in as system headers.
function(kestrand_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# One test executable registered with CTest. Widget tests run on the offscreen platform.
#   kestrand_add_test(NAME name SOURCES a.cpp ... [LIBS lib ...])
function(kestrand_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE kestrand_test_support Qt6::Test ${T_LIBS})
    kestrand_warnings(${T_NAME})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;TSAN_OPTIONS=halt_on_error=1 suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp"
        TIMEOUT 600)
endfunction()
