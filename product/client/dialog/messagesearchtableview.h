#ifndef QUILLON_CLIENT_DIALOG_MESSAGESEARCHTABLEVIEW_H
#define QUILLON_CLIENT_DIALOG_MESSAGESEARCHTABLEVIEW_H

#include "searchtableview.h"

// The criteria table of the message search dialog; it starts with one row.
class MessageSearchTableView : public SearchTableView
{
    Q_OBJECT

public:
    explicit MessageSearchTableView(QWidget* parent);
    ~MessageSearchTableView() override;
};

#endif
