#ifndef QUILLON_CORE_PROXY_GROUPKEYPROXY_H
#define QUILLON_CORE_PROXY_GROUPKEYPROXY_H

// Common base of the group key proxies; it scopes nothing yet.
class GroupKeyProxy
{
public:
    virtual ~GroupKeyProxy();
};

#endif
