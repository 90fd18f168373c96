#ifndef QUILLON_STANDIN_CLIENTSETTINGS_H
#define QUILLON_STANDIN_CLIENTSETTINGS_H

namespace standin {

// Stores 127.0.0.1 and `port` as the server in the client's network settings
// (the client's own user-scope store), so that its log-on dialog opens filled
// in; a server name or port the user stored is never replaced, and then
// nothing is written. True when the two were stored.
bool OfferClientSettings(unsigned short port);

} // namespace standin

#endif
