#ifndef QUILLON_GUI_ABSTRACTSEARCHEDITOR_H
#define QUILLON_GUI_ABSTRACTSEARCHEDITOR_H

#include <string>

#include <QDate>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "mode.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

// The editor of one search criteria row: subject, predicate, and a text or a
// date as the value. A concrete editor registers one mode per subject (the
// mode id is the subject index) whose property values make the row fit its
// subject, refills the predicate box when a mode is entered, and fills the
// subject box. Every change, and every end of text editing, is announced
// through commitData so that the table stores the row.
class AbstractSearchEditor : public QWidget
{
    Q_OBJECT

public:
    explicit AbstractSearchEditor(QWidget* parent);
    ~AbstractSearchEditor() override;

    virtual void setSubject(int index) = 0;
    virtual int getSubject() const;
    virtual void setPredicate(int index) = 0;
    virtual int getPredicate() const;
    // Both without leading and trailing white space.
    virtual QString getText() const;
    virtual QDate getDate() const;
    virtual void setText(const QString& text);
    // An invalid date is refused with a warning.
    virtual void setDate(const QDate& date);
    virtual void initializeWindow();
    virtual void initializeMode() = 0;

    QSize sizeHint() const override;

signals:
    void commitData(QWidget* editor);

public slots:
    void subjectChanged(int index);
    void predicateChanged(int index);
    void textEditingFinished();
    void dateChanged(QDate date);

protected:
    Mode* mode() const;
    int getMode() const;
    std::string getModeName(int mode) const;
    void setMode(int mode);
    int registerMode(int parent, const std::string& name);
    int registerMode(const std::string& name, int parent);
    void registerProp(int mode, Mode::Condition condition, QObject* object, const std::string& property,
                      const QVariant& value);
    void registerTran(int from, int to);

    QComboBox* m_subjectComboBox;
    QComboBox* m_predicateComboBox;
    QLineEdit* m_textLineEdit;
    QDateEdit* m_dateEdit;
    Mode* m_mode;
};

#endif
