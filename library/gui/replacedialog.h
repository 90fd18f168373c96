#ifndef QUILLON_GUI_REPLACEDIALOG_H
#define QUILLON_GUI_REPLACEDIALOG_H

#include "searchdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QWidget;

// Finds and replaces text in one text widget. Each replacement is its own
// undo step.
class ReplaceDialog : public SearchDialog
{
    Q_OBJECT

public:
    ReplaceDialog(QTextEdit& textEdit, QWidget* parent);
    ~ReplaceDialog() override;

protected:
    virtual void initializeLayout();

protected slots:
    virtual void replace();
    virtual void replaceAll();

private:
    QLabel* m_replaceWithLabel;
    QPushButton* m_replacePushButton;
    QPushButton* m_replaceAllPushButton;
    QLineEdit* m_replaceWithLineEdit;
};

#endif
