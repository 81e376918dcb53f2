# The window program. Its command line is a library of its own so that tests can read one.
add_library(kestrand_command_line STATIC ${CMAKE_CURRENT_LIST_DIR}/CCommandLine.cpp)
target_link_libraries(kestrand_command_line PUBLIC kestrand_core)
kestrand_warnings(kestrand_command_line)

add_executable(kestrand ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(kestrand PRIVATE kestrand_gui kestrand_command_line)
kestrand_warnings(kestrand)
install(TARGETS kestrand RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
