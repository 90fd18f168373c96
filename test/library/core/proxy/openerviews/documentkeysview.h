#ifndef QUILLON_TEST_PROXY_OPENERVIEWS_DOCUMENTKEYSVIEW_H
#define QUILLON_TEST_PROXY_OPENERVIEWS_DOCUMENTKEYSVIEW_H

#include "abstractviewwindow.h"

// Stands in for the window of the document keys made for the user. The key
// openers use it only as a view window: the parent of their keypad and
// warnings and the sender of their requests.
class DocumentKeysView : public AbstractViewWindow
{
public:
    DocumentKeysView() : AbstractViewWindow(nullptr) {}
};

#endif
