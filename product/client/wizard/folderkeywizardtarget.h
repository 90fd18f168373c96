#ifndef QUILLON_CLIENT_WIZARD_FOLDERKEYWIZARDTARGET_H
#define QUILLON_CLIENT_WIZARD_FOLDERKEYWIZARDTARGET_H

// What the folder user page needs of the create-key wizard that adds it: the
// id of the folder the new keys open (see DocumentKeyWizardTarget).
class FolderKeyWizardTarget
{
public:
    virtual ~FolderKeyWizardTarget() = default;
    virtual int getFolderId() const = 0;
};

#endif
