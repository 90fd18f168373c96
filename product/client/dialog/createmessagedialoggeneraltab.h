/*
 * Declares the general tab, which exposes its subject edit to the dialog and forwards its two
 * controls as two signals.
 */
#ifndef QUILLON_CLIENT_DIALOG_CREATEMESSAGEDIALOGGENERALTAB_H
#define QUILLON_CLIENT_DIALOG_CREATEMESSAGEDIALOGGENERALTAB_H

#include <QString>
#include <QWidget>

#include "message3.pb.h"

class QCheckBox;
class QLineEdit;

// The new message's subject and whether its recipients may only view it.
class CreateMessageDialogGeneralTab : public QWidget
{
    Q_OBJECT

public:
    CreateMessageDialogGeneralTab(kvis::data::Message* message, QWidget* parent);
    ~CreateMessageDialogGeneralTab() override;

    QLineEdit* subjectEdit() const { return m_messageSubjectLineEdit; }

signals:
    // Carries the untrimmed text of each user edit; setText on the edit does not emit it.
    void messageSubjectTextEdited(const QString& text);
    // state is a Qt::CheckState value; the receiving tabs treat only Qt::Checked as read-only.
    void messageReadOnlyStateChanged(int state);

private:
    kvis::data::Message* m_message;
    QLineEdit* m_messageSubjectLineEdit;
    QCheckBox* m_messageReadOnlyCheckBox;
};

#endif
