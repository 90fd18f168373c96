/*
 * Builds the row's four child widgets and lays them out left to right. Every subject, predicate,
 * date change and every end of text editing is turned into commitData. A change of subject first
 * switches the Mode object, so the predicates match before the row is stored. The protected mode
 * helpers only forward to that Mode object, which the concrete editor fills after this base
 * constructor has run.
 */
#include "abstractsearcheditor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QtGlobal>

#include "clock.h"
#include "linguist.h"

namespace {

// Room for a typical value beside the two boxes.
const int VALUE_LETTERS = 24;
// Extra width added in sizeHint, in the same pixel units as the font metrics.
const int VALUE_MARGIN = 24;

// The date of utils::Clock::Time(), read as seconds since the epoch; it is the starting date and
// the latest one allowed.
QDate Today()
{
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(utils::Clock::Time())).date();
}

} // namespace

// All four widgets are created with this editor as parent, so Qt deletes them along with it.
AbstractSearchEditor::AbstractSearchEditor(QWidget* parent)
    : QWidget(parent),
      m_subjectComboBox(new QComboBox(this)),
      m_predicateComboBox(new QComboBox(this)),
      m_textLineEdit(new QLineEdit(this)),
      m_dateEdit(new QDateEdit(Today(), this)),
      m_mode(new Mode(this))
{
    // Fixed object names let findChild and style sheets reach each widget by name.
    m_subjectComboBox->setObjectName(QStringLiteral("subjectComboBox"));
    m_predicateComboBox->setObjectName(QStringLiteral("predicateComboBox"));
    m_textLineEdit->setObjectName(QStringLiteral("textLineEdit"));
    m_dateEdit->setObjectName(QStringLiteral("dateEdit"));
    // The concrete editor calls initializeMode() once its modes exist.
    AbstractSearchEditor::initializeWindow();
}

AbstractSearchEditor::~AbstractSearchEditor() = default;

int AbstractSearchEditor::getSubject() const
{
    // The box's current index is the subject, and so the mode id; an empty box gives -1.
    return m_subjectComboBox->currentIndex();
}

int AbstractSearchEditor::getPredicate() const
{
    return m_predicateComboBox->currentIndex();
}

QString AbstractSearchEditor::getText() const
{
    // setText trims as well, so a stored text comes back unchanged.
    return m_textLineEdit->text().trimmed();
}

QDate AbstractSearchEditor::getDate() const
{
    return m_dateEdit->date();
}

void AbstractSearchEditor::setText(const QString& text)
{
    m_textLineEdit->setText(text.trimmed());
}

void AbstractSearchEditor::setDate(const QDate& date)
{
    // The date edit keeps the date it already showed.
    if (!date.isValid()) {
        qWarning("AbstractSearchEditor::setDate(): invalid date");
        return;
    }
    m_dateEdit->setDate(date);
}

void AbstractSearchEditor::initializeWindow()
{
    // Boxes without frames fit into a table cell, and each box grows to its longest entry, which
    // sizeHint picks up.
    m_subjectComboBox->setFrame(false);
    m_subjectComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_predicateComboBox->setFrame(false);
    m_predicateComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // No search for what cannot have happened yet.
    m_dateEdit->setMaximumDate(Today());
    m_dateEdit->setCalendarPopup(true);
    // The display pattern comes from the translations under this key.
    m_dateEdit->setDisplayFormat(Linguist::tr("QDateFormat"));

    // No margins, so the row fills its cell; the boxes keep their width and the text and date
    // fields share the spare room.
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_subjectComboBox, 0);
    layout->addWidget(m_predicateComboBox, 0);
    layout->addWidget(m_textLineEdit, 1);
    layout->addWidget(m_dateEdit, 1);

    // qOverload picks the int form of the overloaded signal.
    connect(m_subjectComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AbstractSearchEditor::subjectChanged);
    connect(m_predicateComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AbstractSearchEditor::predicateChanged);
    // editingFinished rather than textChanged: the text is committed on Return or loss of focus,
    // not after every key.
    connect(m_textLineEdit, &QLineEdit::editingFinished, this, &AbstractSearchEditor::textEditingFinished);
    connect(m_dateEdit, &QDateEdit::dateChanged, this, &AbstractSearchEditor::dateChanged);

    // Still empty: the concrete editor's filling makes the first subject current.
    m_subjectComboBox->setCurrentIndex(0);
}

QSize AbstractSearchEditor::sizeHint() const
{
    // For example, if an 'X' is 8 pixels wide the value part is 192, so boxes of 100 and 80 give a
    // width of 100 + 80 + 192 + 24 = 396.
    const int valueWidth = fontMetrics().horizontalAdvance(QString(VALUE_LETTERS, QLatin1Char('X')));
    return QSize(m_subjectComboBox->sizeHint().width() + m_predicateComboBox->sizeHint().width()
                     + valueWidth + VALUE_MARGIN,
                 m_subjectComboBox->sizeHint().height());
}

// Only this editor's own signals can be blocked from outside; the box's signal still reaches this
// slot, so the mode switches even while commitData is held back.
void AbstractSearchEditor::subjectChanged(int index)
{
    // The mode refills the predicates first, so the commit stores the
    // predicate that belongs to the new subject.
    m_mode->setMode(index);
    emit commitData(this);
}

void AbstractSearchEditor::predicateChanged(int)
{
    emit commitData(this);
}

void AbstractSearchEditor::textEditingFinished()
{
    emit commitData(this);
}

void AbstractSearchEditor::dateChanged(QDate)
{
    // Called on every change of the date, typed or picked in the calendar.
    emit commitData(this);
}

Mode* AbstractSearchEditor::mode() const
{
    return m_mode;
}

int AbstractSearchEditor::getMode() const
{
    return m_mode->getMode();
}

std::string AbstractSearchEditor::getModeName(int mode) const
{
    return m_mode->getModeName(mode);
}

void AbstractSearchEditor::setMode(int mode)
{
    m_mode->setMode(mode);
}

// Both overloads forward unchanged to Mode's overload with the same argument order.
int AbstractSearchEditor::registerMode(int parent, const std::string& name)
{
    return m_mode->registerMode(parent, name);
}

int AbstractSearchEditor::registerMode(const std::string& name, int parent)
{
    return m_mode->registerMode(name, parent);
}

void AbstractSearchEditor::registerProp(int mode, Mode::Condition condition, QObject* object,
                                        const std::string& property, const QVariant& value)
{
    m_mode->registerProp(mode, condition, object, property, value);
}

void AbstractSearchEditor::registerTran(int from, int to)
{
    m_mode->registerTran(from, to);
}
