#pragma once

#include <QString>

// What the list commands (Browse, Refresh, Clear, drops, Apply) need of the window that shows
// the list. The main window implements it; tests use a fake.
class CListHost {
public:
    virtual ~CListHost() = default;

    // Enables Apply, Reset, Cleanup, Simple cleanup, Insert text column, Clear and Rename tools
    // as listCommands says, and Refresh when both flags are set.
    virtual void EnableListCommands(bool listCommands, bool refresh) = 0;
    // The title names the folder the list was read from; empty when it comes from no one folder
    // (an empty list, or a drop).
    virtual void ShowFolderInTitle(const QString& folder) = 0;
    // Shows the first line of the active new-names pane in the mask edit.
    virtual void RefreshMaskFromFirstLine() = 0;

    // Long work. BeginProgress comes only once a command has run for about half a second, so
    // the window should show its progress display at once. total is 0 when the amount of work
    // is not known in advance (a folder scan). UpdateProgress comes a few times a second with
    // the count so far and returns true when the user asked to cancel. EndProgress follows
    // every BeginProgress.
    virtual void BeginProgress(const QString& label, qsizetype total) {
        (void)label;
        (void)total;
    }
    virtual bool UpdateProgress(qsizetype count) {
        (void)count;
        return false;
    }
    virtual void EndProgress() {}
};
