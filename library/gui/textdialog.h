#ifndef QUILLON_GUI_TEXTDIALOG_H
#define QUILLON_GUI_TEXTDIALOG_H

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QTextEdit;
class QWidget;

// Shows one long text, read-only and as plain text, under a one-line caption
// with a single OK button; the windows' about box uses it for the licence.
class TextDialog : public QDialog
{
    Q_OBJECT

public:
    TextDialog(QWidget* parent, const QString& title, const QString& label, const QString& text);
    ~TextDialog() override;

private:
    QLabel* m_label;
    QTextEdit* m_textEdit;
    QDialogButtonBox* m_buttonBox;
};

#endif
