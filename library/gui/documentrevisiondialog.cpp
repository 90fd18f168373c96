/*
 * Builds a read-only viewer for one stored document revision. The UTC revision time is parsed and
 * shown in local time in the title. The HTML goes through HtmlBounds into a TextDocument owned by
 * the text edit. The dialog has only a Close button, which rejects it.
 */
#include "documentrevisiondialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFrame>
#include <QIcon>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtGlobal>

#include "htmlbounds.h"
#include "linguist.h"
#include "textdocument.h"
#include "utils.h"

namespace {

const int MINIMUM_WIDTH = 800;
const int MINIMUM_HEIGHT = 600;
const int SEPARATOR_MINIMUM_HEIGHT = 10;

} // namespace

DocumentRevisionDialog::DocumentRevisionDialog(const QString& documentName,
                                               const QString& revisionTime,
                                               const QString& documentHtml, QWidget* parent)
    : QDialog(parent),
      m_textEdit(new QTextEdit(this)),
      m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Close, this))
{
    const QDateTime documentRevisionDateTimeUTC =
        utils::GetDateTimeFromStringDateTime(revisionTime.toUtf8().toStdString(), Qt::UTC);
    // When the time does not parse, a warning is logged and the window title stays unset.
    if (documentRevisionDateTimeUTC.isValid()) {
        // One arg() call: a document name that holds "%2" stays as it is.
        setWindowTitle(tr("WindowTitle").arg(
            documentName, documentRevisionDateTimeUTC.toLocalTime().toString(
                              Linguist::tr("QDateTimeFormat"))));
    } else {
        qWarning("DocumentRevisionDialog::DocumentRevisionDialog: "
                 "not documentRevisionDateTimeUTC.isValid()");
    }
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/clock_forward.png")));
    setMinimumSize(MINIMUM_WIDTH, MINIMUM_HEIGHT);

    // Another user's HTML: bounded, and loading only what rich text may load.
    m_textEdit->setDocument(new TextDocument(m_textEdit));
    // This must follow setDocument, which replaces the document, so HTML set earlier would be
    // discarded.
    m_textEdit->setHtml(HtmlBounds::apply(documentHtml));
    m_textEdit->setReadOnly(true);
    // Read-only alone still lets the mouse select text; no interaction at all also keeps links
    // from being followed.
    m_textEdit->setTextInteractionFlags(Qt::NoTextInteraction);

    QFrame* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Raised);
    separator->setMinimumHeight(SEPARATOR_MINIMUM_HEIGHT);

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(m_textEdit);
    layout->addWidget(separator);
    layout->addWidget(m_buttonBox);

    // The Close button has the reject role, so this connection is what makes it close the dialog.
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

DocumentRevisionDialog::~DocumentRevisionDialog() = default;
