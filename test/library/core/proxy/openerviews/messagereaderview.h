#ifndef QUILLON_TEST_PROXY_OPENERVIEWS_MESSAGEREADERVIEW_H
#define QUILLON_TEST_PROXY_OPENERVIEWS_MESSAGEREADERVIEW_H

#include "abstractviewwindow.h"

// Stands in for the message reader. The key openers use it only as a view
// window: the parent of their keypad and warnings and the sender of their
// requests.
class MessageReaderView : public AbstractViewWindow
{
public:
    MessageReaderView() : AbstractViewWindow(nullptr) {}
};

#endif
