// The CEF writer: escaped values and header fields hold no control character
// (C0, DEL, C1, the Unicode line and paragraph separators) and no invalid
// UTF-8, and the record handed to the event log holds no line break and stays
// within its cap, however many and however long the values are.
#include <cstddef>
#include <cstdint>
#include <string>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "cef.h"
#include "eventlogcapture.h"
#include "fuzzinput.h"
#include "logevent.h"
#include "registry.h"
#include "user3.pb.h"

namespace {

// Any text from the input in every header field and value.
class FuzzedEvent : public LogEvent
{
public:
    explicit FuzzedEvent(fuzz::FuzzInput& input)
    {
        // Never empty, so that every event is written.
        m_cefDeviceProduct = "P" + input.text();
        m_cefDeviceVersion = "V" + input.text();
        m_cefName = "N" + input.text();
        m_cefDeviceEventClassId = 7;
        m_cefSeverity = static_cast<cef::Severity>(1 + input.byte() % 10);
    }
};

// Decodes UTF-8 strictly; false at the first invalid sequence unless a cut
// sequence at the very end is allowed.
bool ForEachCharacter(const std::string& text, bool cutEndAllowed, bool (*accept)(char32_t))
{
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 0 : lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
            : lead >= 0xF0 && lead <= 0xF4 ? 3 : 9;
        if (length == 9)
            return false;
        if (text.size() - i - 1 < length)
            return cutEndAllowed;
        char32_t code = length == 0 ? lead : lead & (0x3F >> length);
        for (std::size_t k = 1; k <= length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        if (!accept(code))
            return false;
        i += length + 1;
    }
    return true;
}

bool IsHarmless(char32_t code)
{
    return code >= 0x20 && !(code >= 0x7F && code <= 0x9F) && code != 0x2028 && code != 0x2029
        && !(code >= 0xD800 && code <= 0xDFFF) && code <= 0x10FFFF;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every event is written, with its details.
    kvis::data::User user;
    user.mutable_user_security_descriptor()->set_audits(0x1FFFFF);
    ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    const std::string sample = input.text();
    fuzz::Require(ForEachCharacter(cef::extension(sample), false, &IsHarmless),
                  "an escaped value holds no control character and no invalid UTF-8");
    fuzz::Require(ForEachCharacter(cef::headerField(sample), false, &IsHarmless),
                  "an escaped header field holds no control character and no invalid UTF-8");

    networktest::EventLogCapture capture;
    {
        FuzzedEvent event(input);
        static const char* const keys[] = {"msg", "cs1", "cs2", "cs3", "cs4", "reason", "externalId", "dst"};
        for (const char* key : keys) {
            if (input.empty())
                break;
            // Values long enough to need cutting now and then.
            const std::uint8_t repeat = input.byte();
            const std::string piece = input.text();
            std::string value;
            for (int i = 0; i <= repeat % 64; ++i)
                value += piece;
            event.addKeyValuePair(key, value);
        }
        event.logEvent(cef::SuccessOutcome);
    }
    const std::string record = capture.all();
    fuzz::Require(record.size() <= cef::MaxRecordLength, "the record stays within its cap");
    // A record cut at its cap may end inside a character; nothing else.
    fuzz::Require(ForEachCharacter(record, true, &IsHarmless),
                  "the record holds no line break or other control character");
    return 0;
}
