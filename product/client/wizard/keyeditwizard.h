#ifndef QUILLON_CLIENT_WIZARD_KEYEDITWIZARD_H
#define QUILLON_CLIENT_WIZARD_KEYEDITWIZARD_H

#include <QWizard>

class QString;
class QWizardPage;

// The frame the wizards share that change one condition of an existing key:
// an introduction, the condition page and a confirmation, in the modern
// style at 640 x 480 at least. Each wizard brings its title (in its own
// context), its icon and its pages, and reads its fields after Accepted.
class KeyEditWizard : public QWizard
{
    Q_OBJECT

public:
    ~KeyEditWizard() override;

protected:
    KeyEditWizard(const QString& icon, QWidget* parent);

    void addPages(QWizardPage* introduction, QWizardPage* condition, QWizardPage* confirmation);
};

#endif
