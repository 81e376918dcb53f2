list(APPEND KESTRAND_CORE_SOURCES
    platform/CPosixFileSystem.cpp)
list(APPEND KESTRAND_GUI_SOURCES
    platform/CQtUserPrompts.cpp
    platform/CQtDesktop.cpp
    platform/CDialogTemplate.cpp
    platform/CTemplateBuilder.cpp
    platform/CResizableDialog.cpp)
