#ifndef QUILLON_TEST_FUZZ_FUZZINPUT_H
#define QUILLON_TEST_FUZZ_FUZZINPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Cuts one fuzz input into the pieces a target needs; an input that runs out
// gives zeros and empty texts, so every input is usable.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t byte()
    {
        return m_offset < m_size ? m_data[m_offset++] : 0;
    }

    std::int32_t int32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | byte();
        return static_cast<std::int32_t>(value);
    }

    // A text of the length the next byte gives (0 to 255), cut at the end.
    std::string text()
    {
        return bytes(byte());
    }

    std::string bytes(std::size_t length)
    {
        const std::size_t available = m_size - m_offset;
        const std::size_t taken = length < available ? length : available;
        std::string out(reinterpret_cast<const char*>(m_data + m_offset), taken);
        m_offset += taken;
        return out;
    }

    std::string rest()
    {
        return bytes(m_size - m_offset);
    }

    bool empty() const { return m_offset >= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

// Stops the run with the message when a property does not hold; libFuzzer
// keeps the input as a crash.
[[noreturn]] void Fail(const char* what);

inline void Require(bool holds, const char* what)
{
    if (!holds)
        Fail(what);
}

} // namespace fuzz

#endif
