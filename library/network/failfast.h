#ifndef QUILLON_NETWORK_FAILFAST_H
#define QUILLON_NETWORK_FAILFAST_H

// After an exchange timed out, the rest of the same user operation fails at
// once instead of waiting out a time-out of its own for every exchange: a
// listing of three exchanges under a silent server holds the GUI thread about
// one time-out, not three.
//
// The operation ends, and exchanges wait again, when control is back in the
// event loop that ran it (its deferred deletions are done), or when the user
// next presses a key or a mouse button. Without an application object there
// is no event loop and no user, hence no operation to cut short: nothing
// fails fast.
class FailFast
{
public:
    FailFast() = delete;

    // An exchange timed out.
    static void begin();
    // Exchanges wait for the server again.
    static void end();
    static bool active();
    // An exchange of the operation was not sent, failing at once.
    static void skip();
    // How many were not sent since the time-out: what the operation then
    // says it could not read, it did not try.
    static int skipped();
};

#endif
