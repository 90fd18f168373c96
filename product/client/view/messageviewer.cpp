#include "messageviewer.h"

#include "messagechain.h"
#include "textreader.h"
#include "waitcursor.h"

MessageViewer::MessageViewer()
    : m_messageChainTextReader(new TextReader(nullptr))
{
}

MessageViewer::~MessageViewer()
{
    // A pane that no window took would be lost: it goes with the viewer. A
    // placed pane belongs to its window.
    if (m_messageChainTextReader && m_messageChainTextReader->parent() == nullptr)
        delete m_messageChainTextReader.data();
}

bool MessageViewer::canDisplayMessage(const kvis::data::Message& message, bool copy, bool text, bool pdf,
                                      bool print)
{
    return messagechain::CanDisplayMessage(message, copy, text, pdf, print);
}

QPair<QString, QString> MessageViewer::getMessageChain(const kvis::data::Message& message, bool copy, bool text,
                                                       bool pdf, bool print) const
{
    return messagechain::GetMessageChain(message, copy, text, pdf, print);
}

void MessageViewer::displayMessageChain(const kvis::data::Message& message, bool copy, bool text, bool pdf,
                                        bool print)
{
    if (!m_messageChainTextReader)
        return;
    utils::WaitCursor waitCursor(true);
    setMessageChainText(getMessageChain(message, copy, text, pdf, print).first);
}

void MessageViewer::setMessageChainText(const QString& chain)
{
    if (!m_messageChainTextReader)
        return;
    m_messageChainTextReader->clear();
    // While a body of the chain is tried, its header stays in sight.
    m_messageChainTextReader->setShownWhileTried(messagechain::HeaderLines(chain));
    if (messagechain::HoldsUntriedBody(chain))
        m_messageChainTextReader->tryReceivedHtml(chain);
    else
        m_messageChainTextReader->setReceivedHtml(chain);
}
