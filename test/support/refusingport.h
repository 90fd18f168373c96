#ifndef QUILLON_TEST_SUPPORT_REFUSINGPORT_H
#define QUILLON_TEST_SUPPORT_REFUSINGPORT_H

namespace testing_support {

// A port on 127.0.0.1 that is bound but never listens, for the lifetime of
// the object: a connection to it is refused at once, and no other program
// can take the port in the meantime.
class RefusingPort
{
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    // 0 when no port could be bound.
    unsigned short port() const { return m_port; }

private:
    int m_fd;
    unsigned short m_port;
};

} // namespace testing_support

#endif
