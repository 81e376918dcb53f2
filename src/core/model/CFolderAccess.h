#pragma once

#include "core/model/CSafeRename.h"

#include <QByteArray>
#include <vector>

class CFileSystem;
class CListedFolder;
class CRenameFile;

// The folders one Apply renames in, opened as they were listed (see CListedFolder) and checked
// to be the folders that were listed. The list is in pre-order, so the entries of one folder
// come together: a handful of open folders serves any number of them, and a list of many
// thousand folders never runs out of descriptors.
class CFolderAccess {
public:
    explicit CFolderAccess(CFileSystem& files) : files(files) {}
    ~CFolderAccess();
    CFolderAccess(const CFolderAccess&) = delete;
    CFolderAccess& operator=(const CFolderAccess&) = delete;

    // The open folder of an entry, valid until the next call. Returns 0, an errno or
    // CSafeRename::kFolderChanged.
    int Open(const CRenameFile& entry, CSafeRename::Folder& folder);

private:
    struct COpenFolder {
        const CListedFolder* listed;
        QByteArray path;
        CSafeRename::Folder folder;
    };
    int OpenListed(const CListedFolder& folder, int& descriptor);

    CFileSystem& files;
    // Most recently used last.
    std::vector<COpenFolder> opened;
};
