#ifndef QUILLON_TEST_SUPPORT_SCOPEDOVERRIDE_H
#define QUILLON_TEST_SUPPORT_SCOPEDOVERRIDE_H

#include <type_traits>

namespace testing_support {

namespace detail {

template <class Seam, class = void>
struct SetsCurrent : std::false_type
{
};

template <class Seam>
struct SetsCurrent<Seam, std::void_t<decltype(Seam::setCurrent(static_cast<const Seam*>(nullptr)))>>
    : std::true_type
{
};

} // namespace detail

// Puts a replacement in the place of a process-wide seam (a class with a
// static current() and a static setCurrent() or install() of a pointer it
// does not own) for the lifetime of the object, and puts back whatever was in
// use before: the seam's own default, or an outer override. Overrides nest
// when they end in the reverse order of their start, as scopes do.
template <class Seam>
class ScopedOverride
{
public:
    explicit ScopedOverride(const Seam& replacement)
        : m_previous(&Seam::current())
    {
        Put(&replacement);
    }
    ~ScopedOverride() { Put(m_previous); }
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

    // What was in use before, and will be again.
    const Seam& previous() const { return *m_previous; }

private:
    static void Put(const Seam* seam)
    {
        if constexpr (detail::SetsCurrent<Seam>::value)
            Seam::setCurrent(seam);
        else
            Seam::install(seam);
    }

    const Seam* m_previous;
};

} // namespace testing_support

#endif
