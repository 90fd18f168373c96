/*
 * Puts one read-only, unfocusable text edit in a new vertical layout that becomes the page's own,
 * so the page must not have a layout yet.
 */
#include "wizardpagetext.h"

#include <QTextEdit>
#include <QVBoxLayout>
#include <QWizardPage>

namespace wizardpagetext {

QTextEdit* Install(QWizardPage* page)
{
    auto* text = new QTextEdit(page);
    text->setObjectName(QStringLiteral("textEdit"));
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::NoFocus);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text);
    return text;
}

} // namespace wizardpagetext
