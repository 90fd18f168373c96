#ifndef QUILLON_TEST_PROXY_OPENERVIEWS_FOLDERKEYSVIEW_H
#define QUILLON_TEST_PROXY_OPENERVIEWS_FOLDERKEYSVIEW_H

#include "abstractviewwindow.h"

// Stands in for the window of the folder keys granted to the user. The key
// openers use it only as a view window: the parent of their keypad and
// warnings and the sender of their requests.
class FolderKeysView : public AbstractViewWindow
{
public:
    FolderKeysView() : AbstractViewWindow(nullptr) {}
};

#endif
