#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

// As root, every permission check passes; while this lives, this thread's file access is checked
// as an ordinary user's (nobody), so a read-only folder is read-only for the test too. Files that
// user must reach need permissions for others.
class CFileAccessOfUser {
public:
    static constexpr uid_t nobody = 65534;

    CFileAccessOfUser() {
        if (root)
            setfsuid(nobody);
    }
    ~CFileAccessOfUser() {
        if (root)
            setfsuid(0);
    }
    // Runs the work with the test's own file access, as the owner of the files it made.
    template <typename Work> void AsOwner(Work work) {
        if (root)
            setfsuid(0);
        work();
        if (root)
            setfsuid(nobody);
    }
    CFileAccessOfUser(const CFileAccessOfUser&) = delete;
    CFileAccessOfUser& operator=(const CFileAccessOfUser&) = delete;

private:
    const bool root = geteuid() == 0;
};
