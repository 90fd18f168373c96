/*
 * Wraps the document picker in a modal dialog with Ok, Cancel and Reset buttons. The picker's
 * layout is placed above a separator line and the button box. The picker's setMode signal is
 * forwarded to this dialog, which switches Ok on or off: Ok is enabled when the selected list
 * becomes non-empty and disabled when it empties. The other calls pass straight through to the
 * picker.
 */
#include "selectdocumentsdialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include "selectdocumentswidget.h"

namespace {

// The three lists sit side by side, so the dialog has a floor size that keeps them readable.
const int MINIMUM_WIDTH = 800;
const int MINIMUM_HEIGHT = 600;
const int SEPARATOR_MINIMUM_HEIGHT = 10;

} // namespace

SelectDocumentsDialog::SelectDocumentsDialog(QWidget* parent)
    : QDialog(parent),
      m_selectDocumentsWidget(new SelectDocumentsWidget(this)),
      m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset,
                                       this))
{
    setWindowTitle(tr("SelectDocumentsDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/documents_empty.png")));
    setMinimumSize(MINIMUM_WIDTH, MINIMUM_HEIGHT);

    QFrame* separator = new QFrame(this);
    separator->setFrameStyle(QFrame::HLine | QFrame::Raised);
    separator->setMinimumHeight(SEPARATOR_MINIMUM_HEIGHT);

    QVBoxLayout* layout = new QVBoxLayout(this);
    // Only the picker's layout is added here; the picker object itself stays hidden.
    layout->addLayout(m_selectDocumentsWidget->getLayout());
    layout->addWidget(separator);
    layout->addWidget(m_buttonBox);

    // Connected after the widget's own mode machine, so Ok follows the
    // buttons the widget has just set.
    connect(m_selectDocumentsWidget, &SelectDocumentsWidget::setMode, this, &SelectDocumentsDialog::setMode);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Reset runs the picker's init, which lists the home folder again.
    connect(m_buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, m_selectDocumentsWidget,
            &SelectDocumentsWidget::init);

    // No document is chosen yet, so Ok starts disabled. A later addDocument emits
    // modeSelectedDocuments, which enables it.
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
}

SelectDocumentsDialog::~SelectDocumentsDialog() = default;

void SelectDocumentsDialog::setUserId(int userId)
{
    m_selectDocumentsWidget->setUserId(userId);
}

void SelectDocumentsDialog::addDocument(const kvis::data::Document& document)
{
    m_selectDocumentsWidget->addDocument(document);
}

void SelectDocumentsDialog::addExcludedDocument(int documentId)
{
    m_selectDocumentsWidget->addExcludedDocument(documentId);
}

kvis::data::Documents SelectDocumentsDialog::selectedDocuments() const
{
    return m_selectDocumentsWidget->selectedDocuments();
}

void SelectDocumentsDialog::init()
{
    m_selectDocumentsWidget->init();
}

void SelectDocumentsDialog::setMode(int mode)
{
    // Every other mode the picker emits leaves Ok as it is.
    if (mode == m_selectDocumentsWidget->modeNoSelectedDocuments)
        m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    else if (mode == m_selectDocumentsWidget->modeSelectedDocuments)
        m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
}
