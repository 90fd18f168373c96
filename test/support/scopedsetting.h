#ifndef QUILLON_TEST_SUPPORT_SCOPEDSETTING_H
#define QUILLON_TEST_SUPPORT_SCOPEDSETTING_H

namespace testing_support {

// Puts a replacement in a process-wide seam of the setter kind (a function
// that puts a value in place and returns the one it replaced, as
// cef::SetHostNameReader, cef::SetAddressResolver and
// security::SetRandomBytesSource do) for the lifetime of the object, and puts
// back what was in place before, whatever the test did or failed in between.
// Settings nest when they end in the reverse order of their start.
template <class Value>
class ScopedSetting
{
public:
    using Setter = Value (*)(Value);

    ScopedSetting(Setter set, Value replacement) : m_set(set), m_previous(set(replacement)) {}
    ~ScopedSetting() { m_set(m_previous); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

    // What was in place before, and will be again.
    Value previous() const { return m_previous; }

private:
    Setter m_set;
    Value m_previous;
};

template <class Value>
ScopedSetting(Value (*)(Value), Value) -> ScopedSetting<Value>;

} // namespace testing_support

#endif
