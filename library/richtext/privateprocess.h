#ifndef QUILLON_RICHTEXT_PRIVATEPROCESS_H
#define QUILLON_RICHTEXT_PRIVATEPROCESS_H

// What a process of the client holds in memory (a view-only body, the
// session key, a passcode typed) stays in it: no core file is written when
// it crashes, and no other process of the same user attaches a debugger to
// it or reads its memory through /proc/PID/mem. Only the administrator (a
// process with CAP_SYS_PTRACE) still can. The client and its body-try helper
// call this as the first thing in main, before they read anything; the
// helper calls it again itself, as an exec makes a process dumpable anew.
namespace privateprocess {

// Core file size 0 and the process not dumpable. True when both took.
bool MakePrivate();

} // namespace privateprocess

#endif
