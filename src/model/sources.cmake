list(APPEND KESTRAND_CORE_SOURCES
    model/CStringTable.cpp
    model/MakePath.cpp
    model/CRenameFile.cpp
    model/CMemoryPane.cpp
    model/CRenameModel.cpp
    model/CFilenameMask.cpp)
list(APPEND KESTRAND_GUI_SOURCES
    model/CNamePane.cpp
    model/CRightAlignedLayout.cpp
    model/CKestrandEdit.cpp)
