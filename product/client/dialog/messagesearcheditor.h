#ifndef QUILLON_CLIENT_DIALOG_MESSAGESEARCHEDITOR_H
#define QUILLON_CLIENT_DIALOG_MESSAGESEARCHEDITOR_H

#include <vector>

#include "abstractsearcheditor.h"
#include "searchcriteria.h"

// The editor of one message criteria row: the sender, the subject line,
// the content, the creation or the modification date, with its predicates.
class MessageSearchEditor : public AbstractSearchEditor
{
    Q_OBJECT

public:
    explicit MessageSearchEditor(QWidget* parent);
    ~MessageSearchEditor() override;

    void setSubject(int subject) override;
    void setPredicate(int predicate) override;
    void initializeMode() override;

    // What each subject fills in a request, in subject-list order.
    static const std::vector<searchcriteria::Subject>& Subjects();

public slots:
    void enterMode(int mode);

private:
    int m_messageFromMode;
    int m_messageSubjectMode;
    int m_messageContentMode;
    int m_messageCreationDateMode;
    int m_messageModificationDateMode;
};

#endif
