#ifndef QUILLON_CLIENT_BODYTRY_TRIEDPANE_H
#define QUILLON_CLIENT_BODYTRY_TRIEDPANE_H

#include <QTextEdit>

#include "receivedbodyloader.h"
#include "texteditbodypane.h"

class QWidget;

// The pane a body is tried in: a plain text edit over a TriedDocument that
// loads the body through the window's own loader (ReceivedBodyLoader), so
// that it is read, bounded, wrapped and given its scroll bar as the window's
// pane does it, without the window's library.
class TriedPane : public QTextEdit, private TextEditBodyPane
{
    Q_OBJECT

public:
    explicit TriedPane(QWidget* parent = nullptr);
    ~TriedPane() override;

    // Shows the body as the window's reading pane (or editor) does.
    void showBody(const QString& html, bool editing);
    // Why the body shown for an editor could not be edited there.
    ReceivedBodyLoader::NotEditable notEditable() const;

private:
    ReceivedBodyLoader m_loader;
};

#endif
