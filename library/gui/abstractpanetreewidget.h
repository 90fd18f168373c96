#ifndef QUILLON_GUI_ABSTRACTPANETREEWIDGET_H
#define QUILLON_GUI_ABSTRACTPANETREEWIDGET_H

#include <string>

#include <QTreeWidget>

#include "buscodes.h"
#include "icomponent.h"

class QTreeWidgetItem;
class QWidget;

// Base of the tree panes of the browser, keyring and key-list windows. A pane
// is not joined to the bus: it reaches the bus through the window that owns
// it, which is also the widget it was constructed with.
class AbstractPaneTreeWidget : public QTreeWidget, public IComponent
{
    Q_OBJECT

public:
    explicit AbstractPaneTreeWidget(QWidget* parent);
    ~AbstractPaneTreeWidget() override;

    // The selected item when exactly one item is selected, otherwise null.
    QTreeWidgetItem* getSelectedTreeWidgetItem() const;

signals:
    void deliverEvent(const common::Evcode majorEvcode,
                      const common::Evcode minorEvcode = 1,
                      const std::string& event = std::string());
    void deliverReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const common::Ercode majorErcode = 0,
                      const common::Ercode minorErcode = 0,
                      const std::string& reply = std::string());
    void deliverRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string());

public slots:
    void receiveEvent(const common::Evcode majorEvcode,
                      const common::Evcode minorEvcode = 1,
                      const std::string& event = std::string()) override;
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const common::Ercode majorErcode = 0,
                      const common::Ercode minorErcode = 0,
                      const std::string& reply = std::string()) override;
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;

protected:
    // The owning window; subclasses cast it to their window's class.
    QWidget* m_parent;
};

#endif
