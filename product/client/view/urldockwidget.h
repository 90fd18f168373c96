#ifndef QUILLON_CLIENT_VIEW_URLDOCKWIDGET_H
#define QUILLON_CLIENT_VIEW_URLDOCKWIDGET_H

#include <QDockWidget>

#include "url.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class OutOfDateBar;
class QLabel;
class QListWidgetItem;
class QToolButton;
class QWidget;
class UrlListWidget;

// The web links of a document in the editor window: the sorted list, the
// description of the link last clicked, and buttons to open, add, describe
// and remove links and to close the dock. It reports every change through its
// signals and sends nothing itself. Only https links are ever taken, from the
// add dialog and from drops alike; a drag that mixes them with others is
// refused whole.
class UrlDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit UrlDockWidget(QWidget* parent);
    ~UrlDockWidget() override;

    // Open stays usable; add, edit, remove and close are disabled when true.
    void setReadOnly(bool readOnly);
    // Empties the list, before it is read again from the server.
    void clearUrls();
    // Above the list while the links could not be read from the server.
    OutOfDateBar* outOfDateBar() const { return m_outOfDateBar; }

signals:
    void loadUrl(Url url);
    // Puts the link into the list.
    void addUrl(Url url);
    void editUrl(Url url);
    void newUrl(Url url);
    void removeUrl(QListWidgetItem* item);

public slots:
    void loadUrl();
    void addUrl();
    void editUrl();
    void removeUrl();
    void urlClicked(QListWidgetItem* item);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void acceptSecureDrag(QDropEvent* event);

    UrlListWidget* m_urlListWidget;
    OutOfDateBar* m_outOfDateBar;
    QLabel* m_descriptionLabel;
    QToolButton* m_loadUrlToolButton;
    QToolButton* m_addUrlToolButton;
    QToolButton* m_editUrlToolButton;
    QToolButton* m_removeUrlToolButton;
    QToolButton* m_closeToolButton;
};

#endif
