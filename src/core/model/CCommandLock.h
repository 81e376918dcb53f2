#pragma once

// One list command at a time. While a command runs, the window may handle events (its progress
// display does), and a hot key or a drop could start another command that frees the entries the
// running one works on. Commands that arrive then are ignored; the window may check first and
// play its error sound.
class CCommandLock {
public:
    bool IsBusy() const { return busy; }

    // Holds the lock for the lifetime of one command.
    class Hold {
    public:
        explicit Hold(CCommandLock& lock) : lock(lock) { lock.busy = true; }
        ~Hold() { lock.busy = false; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        CCommandLock& lock;
    };

private:
    bool busy = false;
};
