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

// The bytes 0xC2 0x80 to 0xC2 0x9F are the UTF-8 form of the C1 controls
// (NEL among them, which some readers take for a line break).
bool IsC1Control(const std::string& value, std::size_t i)
{
    return static_cast<unsigned char>(value[i]) == 0xC2 && i + 1 < value.size()
        && static_cast<unsigned char>(value[i + 1]) >= 0x80
        && static_cast<unsigned char>(value[i + 1]) <= 0x9F;
}

// Escapes `special` and "\" with a backslash, writes CR and LF as "\r" and
// "\n" and drops every other control character.
std::string Escape(const std::string& value, char special)
{
    std::string escaped;
    escaped.reserve(value.size() + value.size() / 8);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c == '\\' || c == static_cast<unsigned char>(special)) {
            escaped += '\\';
            escaped += static_cast<char>(c);
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            // dropped
        } else if (IsC1Control(value, i)) {
            ++i;
        } else {
            escaped += static_cast<char>(c);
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
