#ifndef QUILLON_GUI_SEARCHDIALOG_H
#define QUILLON_GUI_SEARCHDIALOG_H

#include <functional>

#include <QDialog>
#include <QTextCursor>
#include <QTextDocument>

class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QString;
class QTextEdit;
class QVBoxLayout;
class QWidget;

// What the find and the find-and-replace dialogs share: the search text, the
// options, the Find, Find All and Close buttons and the search itself over
// one text widget. A dialog lives for one modal run; when it goes it clears
// its highlights and puts the widget's caret back where it was, moved along
// with any replacement made before it.
class SearchDialog : public QDialog
{
    Q_OBJECT

public:
    SearchDialog(QTextEdit& textEdit, QWidget* parent);
    ~SearchDialog() override;

    QTextDocument::FindFlags getFindFlags() const;

protected slots:
    virtual void textChanged(const QString& text);
    virtual void find();
    virtual void findAll();

protected:
    virtual void connectSignals();

    // Lays the dialog out: a boxed frame holding `framed`, the two option
    // boxes, the whole-words check box, a line and the centred Close button.
    void layOut(QLayout* framed);
    // The label above the line edit on the left, the two buttons one above
    // the other on the right.
    static QLayout* makeRow(QLabel* label, QLineEdit* edit, QPushButton* upper,
                            QPushButton* lower);
    // Every match from the start of the document forward, whatever the
    // direction; each becomes the widget's selection in turn. `onMatch`
    // gets the running cursor on the match.
    void walkForward(const std::function<void(QTextCursor& match)>& onMatch);

    QLabel* m_findWhatLabel;
    QTextEdit& m_textEdit;
    QTextCursor m_savedCursor;
    QTextCursor m_searchCursor;
    QLineEdit* m_findWhatLineEdit;
    QRadioButton* m_searchForwardRadioButton;
    QRadioButton* m_searchBackwardRadioButton;
    QRadioButton* m_caseSensitiveRadioButton;
    QRadioButton* m_caseInsensitiveRadioButton;
    QCheckBox* m_matchWholeWordsCheckBox;
    QPushButton* m_findPushButton;
    QPushButton* m_findAllPushButton;
    QPushButton* m_closePushButton;
};

#endif
