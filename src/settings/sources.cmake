list(APPEND KESTRAND_CORE_SOURCES
    settings/NumberConversion.cpp
    settings/QuotedList.cpp)
list(APPEND KESTRAND_GUI_SOURCES)
