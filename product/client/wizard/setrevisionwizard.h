#ifndef QUILLON_CLIENT_WIZARD_SETREVISIONWIZARD_H
#define QUILLON_CLIENT_WIZARD_SETREVISIONWIZARD_H

#include <string>

#include "keyeditwizard.h"

// Changes the document revision that a document key opens of one existing key: an introduction, the condition
// page and a confirmation. The caller reads the accessors after Accepted
// and writes the value into its copy of the key.
class SetRevisionWizard : public KeyEditWizard
{
    Q_OBJECT

public:
    SetRevisionWizard(const QString& objectName, const QString& userName, QWidget* parent, int documentId);
    ~SetRevisionWizard() override;

    // True when the key is to follow the current revision.
    bool currentRevision() const;
    // The chosen revision as the list shows it; empty when none is chosen.
    std::string revisionDateTime() const;
    // The start of the chosen revision in database form; empty when none is chosen.
    std::string revisionSysStart() const;
};

#endif
