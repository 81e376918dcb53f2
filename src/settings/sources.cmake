list(APPEND KESTRAND_CORE_SOURCES
    settings/NumberConversion.cpp
    settings/QuotedList.cpp
    settings/SettingsStore.cpp)
list(APPEND KESTRAND_GUI_SOURCES)
