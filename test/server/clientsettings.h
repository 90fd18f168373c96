#ifndef QUILLON_STANDIN_CLIENTSETTINGS_H
#define QUILLON_STANDIN_CLIENTSETTINGS_H

namespace standin {

// What became of the offer: the stand-in stored itself, the stored server was
// already this stand-in, or the user's own server was left as it is.
enum class ClientSettingsOffer
{
    Stored,
    AlreadyThisServer,
    LeftAnotherServer,
};

// Stores 127.0.0.1 and `port` as the server in the client's network settings
// (the client's own user-scope store), so that its log-on dialog opens filled
// in; a server name or port the user stored is never replaced, and then
// nothing is written.
ClientSettingsOffer OfferClientSettings(unsigned short port);

} // namespace standin

#endif
