#ifndef QUILLON_CLIENT_DIALOG_DOCUMENTSEARCHTABLEVIEW_H
#define QUILLON_CLIENT_DIALOG_DOCUMENTSEARCHTABLEVIEW_H

#include "searchtableview.h"

// The criteria table of the document search dialog; it starts with one row.
class DocumentSearchTableView : public SearchTableView
{
    Q_OBJECT

public:
    explicit DocumentSearchTableView(QWidget* parent);
    ~DocumentSearchTableView() override;
};

#endif
