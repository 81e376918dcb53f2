list(APPEND KESTRAND_CORE_SOURCES
    model/CStringTable.cpp
    model/MakePath.cpp
    model/CRenameFile.cpp
    model/CMemoryPane.cpp
    model/CRenameModel.cpp
    model/CFilenameMask.cpp
    model/CProgressMeter.cpp
    model/RDragDropFiles.cpp
    model/CSafeRename.cpp
    model/RenameErrorText.cpp
    model/CFileCommands.cpp)
list(APPEND KESTRAND_GUI_SOURCES
    model/CNamePane.cpp
    model/CRightAlignedLayout.cpp
    model/CKestrandEdit.cpp)
