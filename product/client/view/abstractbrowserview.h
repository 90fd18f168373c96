#ifndef QUILLON_CLIENT_VIEW_ABSTRACTBROWSERVIEW_H
#define QUILLON_CLIENT_VIEW_ABSTRACTBROWSERVIEW_H

#include <QSplitter>
#include <QWidget>

#include "abstractviewwindow.h"

// The layout of every browser window: the side pane (the places to choose
// from) left of the main pane (what the chosen place holds), in a horizontal
// splitter that is the central widget; extra width goes to the main pane.
// The concrete browser adds its actions, menus, pane wiring and requests; the
// template declares no signals or slots of its own.
template <class MainPane, class SidePane>
class AbstractBrowserView : public AbstractViewWindow
{
public:
    explicit AbstractBrowserView(QWidget* parent)
        : AbstractViewWindow(parent),
          m_mainPane(new MainPane(this)),
          m_sidePane(new SidePane(this)),
          m_splitter(new QSplitter(Qt::Horizontal))
    {
        m_splitter->addWidget(m_sidePane);
        m_splitter->addWidget(m_mainPane);
        m_splitter->setStretchFactor(1, 1);
        setCentralWidget(m_splitter);
    }

    ~AbstractBrowserView() override = default;

protected:
    MainPane* m_mainPane;
    SidePane* m_sidePane;
    QSplitter* m_splitter;
};

#endif
