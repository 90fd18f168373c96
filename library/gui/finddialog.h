/*
 * Declares the SearchDialog subclass that shows one find row.
 */
#ifndef QUILLON_GUI_FINDDIALOG_H
#define QUILLON_GUI_FINDDIALOG_H

#include "searchdialog.h"

class QTextEdit;
class QWidget;

// Finds text in one text widget.
class FindDialog : public SearchDialog
{
    Q_OBJECT

public:
    FindDialog(QTextEdit& textEdit, QWidget* parent);
    ~FindDialog() override;

protected:
    // It is called in the constructor, where a subclass's override never runs.
    virtual void initializeLayout();
};

#endif
