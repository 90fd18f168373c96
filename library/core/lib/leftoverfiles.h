#ifndef QUILLON_CORE_LIB_LEFTOVERFILES_H
#define QUILLON_CORE_LIB_LEFTOVERFILES_H

#include <QString>

// Temporary files that must not outlive the process however it ends. A
// signal ends the client with _Exit, past every destructor: the files held
// here are removed on that road too, with unlink alone, which a signal
// handler may call. GUI thread only, apart from removeAll.
class LeftoverFiles
{
public:
    // Holds one file for as long as it lives: a path that does not fit or
    // finds no free place is not held (the file's own owner still removes it
    // on an ordinary end).
    class Entry
    {
    public:
        explicit Entry(const QString& path);
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        bool isHeld() const;

    private:
        int m_place;
    };

    // Removes every file held now. Async-signal-safe.
    static void removeAll();
};

#endif
