list(APPEND KESTRAND_CORE_SOURCES
    settings/NumberConversion.cpp)
list(APPEND KESTRAND_GUI_SOURCES)
