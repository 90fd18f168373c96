#include "cef.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace cef {

namespace {

int SystemHostName(char* buffer, std::size_t size)
{
    return ::gethostname(buffer, size);
}

bool SystemResolver(const std::string& serverName, std::string& numericAddress)
{
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(serverName.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    char text[NI_MAXHOST] = {};
    const bool named = ::getnameinfo(found->ai_addr, found->ai_addrlen, text, sizeof text, nullptr,
                                     0, NI_NUMERICHOST)
        == 0;
    ::freeaddrinfo(found);
    if (named)
        numericAddress = text;
    return named;
}

HostNameReader g_hostNameReader = &SystemHostName;
AddressResolver g_addressResolver = &SystemResolver;

// The code point of the UTF-8 sequence at `i`, advancing `i` past it; an
// invalid, overlong, surrogate or cut sequence yields U+FFFD and consumes one
// byte, so that no byte of it can join its neighbours into a new character.
char32_t NextCodePoint(const std::string& value, std::size_t& i)
{
    constexpr char32_t Replacement = 0xFFFD;
    const unsigned char lead = static_cast<unsigned char>(value[i]);
    ++i;
    if (lead < 0x80)
        return lead;
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 1;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 2;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 3;
        code = lead & 0x07;
        smallest = 0x10000;
    } else {
        return Replacement;
    }
    if (value.size() - i < length)
        return Replacement;
    for (std::size_t k = 0; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(value[i + k]);
        if ((next & 0xC0) != 0x80)
            return Replacement;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return Replacement;
    i += length;
    return code;
}

void AppendUtf8(std::string& text, char32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// C0 controls, DEL, the C1 controls (NEL among them) and the Unicode line and
// paragraph separators: characters some log readers take for a line break or
// a command.
bool IsDropped(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

// Works on characters, not bytes: the value is decoded, each character kept,
// escaped or dropped, and the result encoded again, so that dropping one
// character can never join the bytes around it into another. `special` and
// "\" are escaped with a backslash, CR and LF written as "\r" and "\n";
// invalid UTF-8 becomes U+FFFD.
std::string Escape(const std::string& value, char special)
{
    std::string escaped;
    escaped.reserve(value.size() + value.size() / 8);
    std::size_t i = 0;
    while (i < value.size()) {
        const char32_t code = NextCodePoint(value, i);
        if (code == U'\\' || code == static_cast<unsigned char>(special)) {
            escaped += '\\';
            escaped += static_cast<char>(code);
        } else if (code == U'\r') {
            escaped += "\\r";
        } else if (code == U'\n') {
            escaped += "\\n";
        } else if (!IsDropped(code)) {
            AppendUtf8(escaped, code);
        }
    }
    return escaped;
}

} // namespace

std::string extension(const std::string& value)
{
    return Escape(value, '=');
}

std::string headerField(const std::string& value)
{
    return Escape(value, '|');
}

HostNameReader SetHostNameReader(HostNameReader reader)
{
    const HostNameReader previous = g_hostNameReader;
    g_hostNameReader = reader != nullptr ? reader : &SystemHostName;
    return previous;
}

AddressResolver SetAddressResolver(AddressResolver resolver)
{
    const AddressResolver previous = g_addressResolver;
    g_addressResolver = resolver != nullptr ? resolver : &SystemResolver;
    return previous;
}

std::string HostName()
{
    std::vector<char> buffer(1024, '\0');
    if (g_hostNameReader(buffer.data(), buffer.size() - 1) != 0)
        return std::string();
    return std::string(buffer.data());
}

std::string NumericAddress(const std::string& serverName)
{
    std::string address;
    if (serverName.empty() || !g_addressResolver(serverName, address))
        return std::string();
    return address;
}

} // namespace cef
