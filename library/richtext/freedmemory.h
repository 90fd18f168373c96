#ifndef QUILLON_RICHTEXT_FREEDMEMORY_H
#define QUILLON_RICHTEXT_FREEDMEMORY_H

// The client keeps the memory it frees for its next windows (the C library
// keeps up to a ceiling of its free top; see startup::KeepFreedMemory), but
// the free pages amid the heap that a large body's pane left are kept
// without any ceiling. When such a pane goes, what is free past the kept top
// goes back to the system, once the window that held the pane is gone.
namespace freedmemory {

// The free top of the heap kept for the next window.
constexpr long long KEPT_FREE_BYTES = 64LL * 1024 * 1024;

// Gives the memory back from the event loop, once the windows closing now
// are deleted; several calls before then give it back once.
void GiveBackLater();

} // namespace freedmemory

#endif
