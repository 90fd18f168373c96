#ifndef QUILLON_STANDIN_SEED_H
#define QUILLON_STANDIN_SEED_H

namespace standin {

class StandinServer;

namespace seed {

// The account "demo" with the password "demo" and a few dictionary words, for
// trying the client by hand. Does nothing when the account exists already (a
// database file that was seeded before). Returns the account's user id.
int Demo(StandinServer& server);

} // namespace seed
} // namespace standin

#endif
