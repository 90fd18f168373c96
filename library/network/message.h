#ifndef QUILLON_NETWORK_MESSAGE_H
#define QUILLON_NETWORK_MESSAGE_H

#include <cstddef>
#include <string>

#include "messageatag.h"
#include "messagebody.h"
#include "messagechannel.h"
#include "messagecode.h"
#include "messageheader.h"
#include "messagehmac.h"
#include "messageivec.h"

class ACE_Message_Block;

// One network frame of an exchange with the server (not the schema's message
// record): header, HMAC, IV, tag, ciphertext and plaintext parts, and the TCP
// channel it travels on. The payload is encrypted with AES-128-GCM.
class Message : public MessageHeader,
                public MessageHmac,
                public MessageIvec,
                public MessageAtag,
                public MessageCode,
                public MessageBody,
                public MessageChannel
{
public:
    Message(unsigned short port, const char* host);

    // Bytes sent, or -1; also -1, with nothing sent, when a part's length
    // differs from its content (a reply that broke off after its header).
    long send();
    // 0 when the whole reply frame was read, else -1.
    long receive();
    // 80, or -1. A header that announces part lengths this client never
    // accepts counts as not received: the frame keeps its own header values.
    long receiveHeader();
    // Bytes read, or -1.
    long receiveHmac();
    long receiveIvec();
    long receiveAtag();
    long receiveCode();
    long receiveBody();

    // 1 for an empty body (nothing changes), else the ciphertext length. A
    // null key stands for 16 zero bytes.
    int encrypt(const unsigned char* key);
    // 1 for an empty code part, -1 when the tag does not verify (code and body
    // unchanged), else the plaintext length. A null key stands for 16 zero bytes.
    int decrypt(const unsigned char* key);
    // 0 when `expected` is not empty and equals the HMAC part, else -1.
    long certifyHmac(const std::string& expected) const;

private:
    // Reads up to `length` bytes into the free space of `block`, bounded by
    // the reply's deadline; the block's length tells how many arrived.
    void receiveInto(ACE_Message_Block& block, std::size_t length);
};

#endif
