#ifndef QUILLON_CLIENT_WIZARD_DOCUMENTKEYWIZARDTARGET_H
#define QUILLON_CLIENT_WIZARD_DOCUMENTKEYWIZARDTARGET_H

// What the document user page needs of the create-key wizard that adds it:
// the id of the document the new keys open. The wizard stores it before it
// creates its pages; the page finds the wizard as its parent.
class DocumentKeyWizardTarget
{
public:
    virtual ~DocumentKeyWizardTarget() = default;
    virtual int getDocumentId() const = 0;
};

#endif
