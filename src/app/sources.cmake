list(APPEND KESTRAND_CORE_SOURCES)
list(APPEND KESTRAND_GUI_SOURCES
    app/CKestrandDlg.cpp
    app/CKestrandApp.cpp)
