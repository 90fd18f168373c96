#ifndef QUILLON_CORE_PROXY_DOCUMENTPROXY_H
#define QUILLON_CORE_PROXY_DOCUMENTPROXY_H

// Scope of the writer modes of the document proxies.
class DocumentProxy
{
public:
    // 0 leaves the document alone; any other value gives it the defaults of
    // a new document, and 1 and 2 also the matching descriptor defaults.
    enum Initialization : int { InitializationNone = 0, InitializationAllow = 1, InitializationDeny = 2 };

    virtual ~DocumentProxy();
};

#endif
