list(APPEND KESTRAND_CORE_SOURCES
    tools/Capitalization.cpp
    tools/Enumeration.cpp
    tools/FileEndings.cpp
    tools/Manipulation.cpp
    tools/RenameToolChecks.cpp
    tools/RenameTools.cpp)
list(APPEND KESTRAND_GUI_SOURCES)
