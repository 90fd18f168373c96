#ifndef QUILLON_CLIENT_DIALOG_DOCUMENTSEARCHEDITOR_H
#define QUILLON_CLIENT_DIALOG_DOCUMENTSEARCHEDITOR_H

#include <vector>

#include "abstractsearcheditor.h"
#include "searchcriteria.h"

// The editor of one document criteria row: the document's name, content,
// creation date or modification date, with the predicates that subject offers.
class DocumentSearchEditor : public AbstractSearchEditor
{
    Q_OBJECT

public:
    explicit DocumentSearchEditor(QWidget* parent);
    ~DocumentSearchEditor() override;

    void setSubject(int subject) override;
    void setPredicate(int predicate) override;
    void initializeMode() override;

    // What each subject fills in a request, in subject-list order.
    static const std::vector<searchcriteria::Subject>& Subjects();

public slots:
    void enterMode(int mode);

private:
    int m_documentNameMode;
    int m_documentContentMode;
    int m_documentCreationDateMode;
    int m_documentModificationDateMode;
};

#endif
