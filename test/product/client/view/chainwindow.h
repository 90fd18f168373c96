#ifndef QUILLON_TEST_PRODUCT_CLIENT_VIEW_CHAINWINDOW_H
#define QUILLON_TEST_PRODUCT_CLIENT_VIEW_CHAINWINDOW_H

#include <string>

#include <QString>
#include <QWidget>

#include "messageviewer.h"
#include "offbusexchange.h"
#include "textreader.h"

namespace chainwindow {

// An off-bus peer that answers nothing: a chain without ancestors.
class NoExchange : public OffBusExchange
{
public:
    Reply exchange(int, int, const std::string&) const override { return Reply(); }
};

// The chain pane as the message windows place it.
class ChainWindow : public QWidget, public MessageViewer
{
public:
    ChainWindow()
    {
        m_messageChainTextReader->setParent(this);
        m_messageChainTextReader->resize(600, 400);
    }
    void show(const QString& chain) { setMessageChainText(chain); }
    TextReader* pane() const { return m_messageChainTextReader; }
};

} // namespace chainwindow

#endif
