list(APPEND KESTRAND_CORE_SOURCES
    settings/NumberConversion.cpp
    settings/QuotedList.cpp
    settings/CIniDocument.cpp
    settings/CIni.cpp
    settings/SettingsStore.cpp)
list(APPEND KESTRAND_GUI_SOURCES)
