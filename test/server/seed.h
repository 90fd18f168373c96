#ifndef QUILLON_STANDIN_SEED_H
#define QUILLON_STANDIN_SEED_H

namespace standin {

class StandinServer;

namespace seed {

// The account "demo" with the password "demo" and a few dictionary words, for
// trying the client by hand, with a home folder "Demo" (subfolders "Letters"
// and "Reports", five documents in all), the colleagues ada, brook and chen
// (each with the own name as password and a few words), the groups "Research"
// and "Editors" with the demo user's keys to both, and the demo user's user
// group "Reviewers" (ada and chen). Ada's home folder holds the subfolders
// "Papers" and "Drafts" and six documents, with the folder keys and document
// keys that Ada gave the demo user in every condition a key can be in; the
// passcode of her "Cipher notes" ("1357") is in the demo user's "Welcome".
// "Quarterly report" has three revisions; it and "Welcome" have two web links
// each; ada holds keys to the demo user's
// "Welcome", "Quarterly report" (with the passcode "2468") and "Reports", and
// chen to "Read me" (working hours only) and "Letters". Ada's letter "Notes on
// the engine" to the demo user carries her "Engine notes", which his key opens.
// Does nothing when the account exists
// already (a database file that was seeded before). Returns the account's
// user id.
int Demo(StandinServer& server);

} // namespace seed
} // namespace standin

#endif
