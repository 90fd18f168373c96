#ifndef QUILLON_TEST_PROXY_OPENERVIEWS_DOCUMENTBROWSERVIEW_H
#define QUILLON_TEST_PROXY_OPENERVIEWS_DOCUMENTBROWSERVIEW_H

#include "abstractviewwindow.h"

// Stands in for the document browser. The key openers use it only as a view
// window: the parent of their keypad and warnings and the sender of their
// requests.
class DocumentBrowserView : public AbstractViewWindow
{
public:
    DocumentBrowserView() : AbstractViewWindow(nullptr) {}
};

#endif
