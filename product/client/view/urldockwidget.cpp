/*
 * Builds the link dock as a row of two columns: the out-of-date bar, the link list and the
 * description label, beside evenly spaced buttons. Each button's slot works on the list's selected
 * items and only reports through signals; the one change made to the list directly is a new
 * description, set on the edited entry. The addUrl signal is wired to the list's own addUrl slot,
 * so emitting it is what lists a link, and newUrl follows it in every path that adds one. Drags
 * are accepted only when every dragged link passes Url::isSecure.
 */
#include "urldockwidget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QListWidgetItem>
#include <QMimeData>
#include <QToolButton>
#include <QVBoxLayout>

#include "addurldialog.h"
#include "dialogopener.h"
#include "outofdatebar.h"
#include "sharedicon.h"
#include "urllistwidget.h"

namespace {

// Edited descriptions longer than this, e.g. 256 characters, are dropped without a word, as are
// empty ones.
const int DESCRIPTION_MAXIMUM_LENGTH = 255;
// Pixels added to the title's width so the whole title fits the edit dialog.
const int EDIT_DIALOG_EXTRA_WIDTH = 200;

QToolButton* Button(QWidget* parent, const char* icon, const char* name)
{
    QToolButton* button = new QToolButton(parent);
    button->setIcon(SharedIcon(QString::fromLatin1(icon)));
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

UrlDockWidget::UrlDockWidget(QWidget* parent)
    : QDockWidget(parent)
{
    QWidget* content = new QWidget(this);
    m_urlListWidget = new UrlListWidget(content);
    m_urlListWidget->setObjectName(QStringLiteral("urlListWidget"));
    m_outOfDateBar = new OutOfDateBar(content);
    m_descriptionLabel = new QLabel(QStringLiteral(" "), content);
    m_descriptionLabel->setObjectName(QStringLiteral("urlDescriptionLabel"));
    m_descriptionLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Web-link descriptions are other users' words: never markup.
    m_descriptionLabel->setTextFormat(Qt::PlainText);
    // Object names let the buttons be found by name.
    m_loadUrlToolButton = Button(content, ":icons/32x32/compass.png", "loadUrlToolButton");
    m_addUrlToolButton = Button(content, ":icons/32x32/document_attachment_add.png", "addUrlToolButton");
    m_editUrlToolButton = Button(content, ":icons/32x32/document_attachment_edit.png", "editUrlToolButton");
    m_removeUrlToolButton = Button(content, ":icons/32x32/document_attachment_delete.png", "removeUrlToolButton");
    m_closeToolButton = Button(content, ":icons/32x32/close.png", "closeToolButton");

    QVBoxLayout* listColumn = new QVBoxLayout;
    listColumn->addWidget(m_outOfDateBar);
    listColumn->addWidget(m_urlListWidget);
    listColumn->addWidget(m_descriptionLabel);
    QVBoxLayout* buttonColumn = new QVBoxLayout;
    // A stretch before and after each button spaces the five buttons evenly down the column.
    buttonColumn->addStretch();
    for (QToolButton* button :
         {m_loadUrlToolButton, m_addUrlToolButton, m_editUrlToolButton, m_removeUrlToolButton, m_closeToolButton}) {
        buttonColumn->addWidget(button);
        buttonColumn->addStretch();
    }
    QHBoxLayout* row = new QHBoxLayout(content);
    row->addLayout(listColumn);
    row->addLayout(buttonColumn);
    setWidget(content);
    setAcceptDrops(true);

    connect(m_loadUrlToolButton, SIGNAL(clicked()), this, SLOT(loadUrl()));
    connect(m_addUrlToolButton, SIGNAL(clicked()), this, SLOT(addUrl()));
    connect(m_editUrlToolButton, SIGNAL(clicked()), this, SLOT(editUrl()));
    connect(m_removeUrlToolButton, SIGNAL(clicked()), this, SLOT(removeUrl()));
    // Closing only hides the dock through QDockWidget::close.
    connect(m_closeToolButton, &QToolButton::clicked, this, &QDockWidget::close);
    // Connected by the string form, which reaches the list's private addUrl slot: emitting
    // addUrl(Url) from this dock lists the link.
    connect(this, SIGNAL(addUrl(Url)), m_urlListWidget, SLOT(addUrl(Url)));
    connect(m_urlListWidget, &QListWidget::itemClicked, this, &UrlDockWidget::urlClicked);
}

UrlDockWidget::~UrlDockWidget() = default;

void UrlDockWidget::setReadOnly(bool readOnly)
{
    // The open button is not in this list, so it stays enabled in read-only mode.
    for (QToolButton* button : {m_addUrlToolButton, m_editUrlToolButton, m_removeUrlToolButton, m_closeToolButton})
        button->setEnabled(!readOnly);
}

void UrlDockWidget::clearUrls()
{
    m_urlListWidget->clear();
    m_descriptionLabel->clear();
}

void UrlDockWidget::urlClicked(QListWidgetItem* item)
{
    // An entry with no description keeps the label at whatever it showed before.
    const QVariant description = item->data(Qt::StatusTipRole);
    if (description.isValid())
        m_descriptionLabel->setText(description.toString());
}

void UrlDockWidget::loadUrl()
{
    // One loadUrl per selected entry, built again from the entry's text.
    for (const QListWidgetItem* item : m_urlListWidget->selectedItems())
        emit loadUrl(Url(item->text()));
}

void UrlDockWidget::addUrl()
{
    AddUrlDialog dialog;
    dialogopener::SetOpener(&dialog, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A link that is not secure is dropped silently: nothing is listed, emitted or shown.
    Url url(dialog.getUrl());
    if (!url.isSecure())
        return;
    url.setDescription(dialog.getUrlDescription());
    // Listed before it is sent: a link the server does not take is then
    // taken out again when the list is read back.
    emit addUrl(url);
    emit newUrl(url);
}

void UrlDockWidget::editUrl()
{
    // One edit dialog per selected entry, in turn; a cancelled or rejected one moves on to the
    // next entry.
    for (QListWidgetItem* item : m_urlListWidget->selectedItems()) {
        const Url entry(item->text());
        const QString title = QStringLiteral("%1 [%2]").arg(tr("EditUrlDescription"), entry.toString());
        QInputDialog dialog;
        dialogopener::SetOpener(&dialog, this);
        dialog.setLabelText(tr("UrlDescription"));
        dialog.setTextValue(item->data(Qt::StatusTipRole).toString());
        dialog.setWindowTitle(title);
        // Width from the title's pixel width plus the extra; the height stays as the dialog laid
        // it out.
        dialog.resize(QFontMetrics(dialog.font()).horizontalAdvance(title) + EDIT_DIALOG_EXTRA_WIDTH,
                      dialog.height());
        if (dialog.exec() != QDialog::Accepted)
            continue;
        const QString description = dialog.textValue();
        if (description.isEmpty() || description.size() > DESCRIPTION_MAXIMUM_LENGTH)
            continue;
        // Built from the entry's text, with the new description only.
        Url url(item->text());
        url.setDescription(description);
        // The list entry and the label take the new description before editUrl is emitted, so they
        // show it whatever the receiver then does.
        item->setData(Qt::StatusTipRole, description);
        m_descriptionLabel->setText(description);
        emit editUrl(url);
    }
}

void UrlDockWidget::removeUrl()
{
    // Only reports each selected entry; taking it out of the list is left to whoever receives
    // removeUrl.
    for (QListWidgetItem* item : m_urlListWidget->selectedItems())
        emit removeUrl(item);
}

void UrlDockWidget::acceptSecureDrag(QDropEvent* event)
{
    // Without links the event is neither accepted nor ignored here.
    if (!event->mimeData()->hasUrls())
        return;
    for (const QUrl& dragged : event->mimeData()->urls()) {
        // One link that is not secure refuses the whole drag, e.g. one https and one http link are
        // both refused.
        if (!Url(dragged).isSecure()) {
            event->ignore();
            return;
        }
    }
    // Offered as a copy: the source keeps its links.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void UrlDockWidget::dragEnterEvent(QDragEnterEvent* event)
{
    acceptSecureDrag(event);
}

void UrlDockWidget::dragMoveEvent(QDragMoveEvent* event)
{
    acceptSecureDrag(event);
}

void UrlDockWidget::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    // A link that is not secure is skipped here rather than refused whole; every secure one is
    // listed and reported like one added by the dialog, without a description.
    for (const QUrl& dropped : event->mimeData()->urls()) {
        const Url url(dropped);
        if (!url.isSecure())
            continue;
        emit addUrl(url);
        emit newUrl(url);
    }
}
