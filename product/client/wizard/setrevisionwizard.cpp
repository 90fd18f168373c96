/*
 * Builds the revision wizard from an introduction, the revision selection page and a confirmation,
 * and returns the selection page's shared fields as plain values for the caller.
 */
#include "setrevisionwizard.h"

#include "setrevisionconfirmationwizardpage.h"
#include "setrevisionintroductionwizardpage.h"
#include "selectrevisionwizardpage.h"

SetRevisionWizard::SetRevisionWizard(const QString& objectName, const QString& userName, QWidget* parent, int documentId)
    : KeyEditWizard(QStringLiteral(":icons/32x32/document_empty_clock_back.png"), parent)
{
    setWindowTitle(tr("SetRevisionWizardTitle"));
    // Made in page order, so that they are the wizard's children in that order too.
    QWizardPage* introduction = new SetRevisionIntroductionWizardPage(objectName, userName, this);
    // documentId goes only to the selection page; the wizard keeps no copy of it.
    QWizardPage* condition = new SelectRevisionWizardPage(this, documentId);
    addPages(introduction, condition, new SetRevisionConfirmationWizardPage(objectName, userName, this));
}

SetRevisionWizard::~SetRevisionWizard() = default;

bool SetRevisionWizard::currentRevision() const
{
    return field(QStringLiteral("currentRevision")).toBool();
}

std::string SetRevisionWizard::revisionDateTime() const
{
    // String fields come back as UTF-8 bytes; a field that is empty or was never registered gives
    // an empty string.
    return field(QStringLiteral("revisionDateTime")).toString().toUtf8().toStdString();
}

std::string SetRevisionWizard::revisionSysStart() const
{
    return field(QStringLiteral("revisionSysStart")).toString().toUtf8().toStdString();
}
