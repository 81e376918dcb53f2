# The names filter: every name operation from standard input to standard output.
add_executable(kestrand-names
    ${CMAKE_CURRENT_LIST_DIR}/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CLineFilter.cpp)
target_link_libraries(kestrand-names PRIVATE kestrand_core)
kestrand_warnings(kestrand-names)
install(TARGETS kestrand-names RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
