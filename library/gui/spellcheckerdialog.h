#ifndef QUILLON_GUI_SPELLCHECKERDIALOG_H
#define QUILLON_GUI_SPELLCHECKERDIALOG_H

#include <QDialog>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTextCursor>

class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;
class QWidget;

// Walks the text of one text widget from its start, word by word, and stops
// at every word the process's spell checker does not know. There the user
// ignores it once or for the rest of the walk, changes it to a suggestion
// once or for the rest of the walk, or adds it to the user's dictionary.
// The walk is one loop, so a document of any length is walked at constant
// stack depth. The words ignored for the rest of the walk (the added ones
// among them) go into the spell checker when the dialog goes.
class SpellCheckerDialog : public QDialog
{
    Q_OBJECT

public:
    SpellCheckerDialog(QTextEdit& textEdit, QWidget* parent);
    ~SpellCheckerDialog() override;

public slots:
    void ignore();
    void ignoreAll();
    void change();
    void changeAll();
    void addToDictionary();

private:
    // Runs the walk until it stops at an unknown word or reaches the end.
    void checkSpelling();
    // Moves the walk cursor, anchor and all, to the end of the word examined.
    void nextWord();
    // Selects the word examined last in the widget and scrolls to it.
    void showInWidget();
    bool accepted(const QString& word) const;
    void updateChangeButtons();

    QTextEdit& m_textEdit;
    QTextCursor m_cursor;
    QTextCursor m_lastExamined;
    QSet<QString> m_ignoreAll;
    QMap<QString, QString> m_changeAll;
    QListWidget* m_suggestionsListWidget;
    QLabel* m_wordLabel;
    QPushButton* m_ignorePushButton;
    QPushButton* m_ignoreAllPushButton;
    QPushButton* m_changePushButton;
    QPushButton* m_changeAllPushButton;
    QPushButton* m_addToDictionaryPushButton;
    QPushButton* m_closePushButton;
};

#endif
