list(APPEND KESTRAND_CORE_SOURCES
    cleanup/NameCharacters.cpp
    cleanup/CWordSet.cpp
    cleanup/CCleanupTransform.cpp
    cleanup/SimpleCleanup.cpp)
list(APPEND KESTRAND_GUI_SOURCES)
