#ifndef QUILLON_CLIENT_COMPONENT_STOPSIGNALS_H
#define QUILLON_CLIENT_COMPONENT_STOPSIGNALS_H

class QObject;

// Installed for SIGINT and SIGTERM. Only async-signal-safe calls: the event
// loop writes the message and ends the process. A second signal while the
// first still waits (the loop is blocked, for instance in an exchange with a
// server that does not answer) ends the process at once.
void signal_handler(int sig);

// How SIGINT and SIGTERM end the client: through a pipe the event loop
// watches, since logging and ending the process are not safe inside a
// handler. On every road the helper processes still running are killed and
// the temporary files held by LeftoverFiles go first.
namespace stopsignals {

// Opens the pipe from the handler to the loop; true when it is open.
bool OpenPipe();
// Installs `signal_handler` for `sig`; true when installed.
bool Install(int sig);
// Has the pipe watched from the thread of `owner`, which owns the watch: a
// signal ends the process there.
void Watch(QObject* owner);
// The loop's side of a signal: when one waits, the message, then the end of
// the process with exit code 1 and no shutdown (the clock is not stopped, no
// log-off is sent).
void EndOnPending();

} // namespace stopsignals

#endif
