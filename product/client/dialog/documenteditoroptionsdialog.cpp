/*
 * Builds a dialog of five group boxes, one per editor tool bar or dock, each holding an optional
 * show check box, four area radios and an optional break check box. The constructor creates the
 * groups, lays them out, then loads the controls from the shared settings store through the Option
 * table, whose defaults stand in for absent keys. Save writes the controls back as booleans and
 * area numbers and syncs the store before closing. Cancel rejects without writing, and Reset puts
 * the controls back to the table's defaults without touching the store.
 */
#include "documenteditoroptionsdialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "settings.h"

namespace {

// Keeps the two-row grid of group boxes from being squeezed narrower than this many pixels.
const int MINIMUM_WIDTH = 400;

// One option of the store: its key and the value when absent, which is also
// the value of Reset.
struct Option
{
    const char* key;
    // Holds either a bool, stored as 1 or 0, or a Qt area value; ReadBool turns it back into a
    // bool with != 0.
    int defaultValue;
};

// The area defaults here must agree with the radios that reset() sets and that initAreaOptions()
// falls back to: top for each tool bar, bottom for the URL dock, left for the revision dock.
const Option STANDARD_DISPLAY{"DocumentEditor/Options/StandardToolBarDisplay", true};
const Option FORMATTING_DISPLAY{"DocumentEditor/Options/FormattingToolBarDisplay", true};
const Option ICON_DISPLAY{"DocumentEditor/Options/IconToolBarDisplay", false};
const Option URL_DISPLAY{"DocumentEditor/Options/UrlAttachmentsDockWidgetDisplay", false};
const Option STANDARD_AREA{"DocumentEditor/Options/StandardToolBarArea", Qt::TopToolBarArea};
const Option FORMATTING_AREA{"DocumentEditor/Options/FormattingToolBarArea", Qt::TopToolBarArea};
const Option ICON_AREA{"DocumentEditor/Options/IconToolBarArea", Qt::TopToolBarArea};
const Option URL_AREA{"DocumentEditor/Options/UrlAttachmentsDockWidgetArea", Qt::BottomDockWidgetArea};
const Option REVISION_AREA{"DocumentEditor/Options/RevisionHistoryDockWidgetArea", Qt::LeftDockWidgetArea};
const Option STANDARD_BREAK{"DocumentEditor/Options/StandardToolBarBreak", false};
const Option FORMATTING_BREAK{"DocumentEditor/Options/FormattingToolBarBreak", true};
const Option ICON_BREAK{"DocumentEditor/Options/IconToolBarBreak", false};

// Every read and write goes through one process-wide Settings instance that ACE creates on first
// use; the null mutex takes no lock around that creation.
Settings& Store()
{
    return *ACE_Singleton<Settings, ACE_Null_Mutex>::instance();
}

// Passes the int default as a bool, so an absent key yields true or false, and converts whatever
// is stored with toBool.
bool ReadBool(const Option& option)
{
    return Store().value(QLatin1String(option.key), option.defaultValue != 0).toBool();
}

// An absent key yields the Qt area default; a stored value that is not a number converts to 0,
// which CheckArea matches to no case.
int ReadInt(const Option& option)
{
    return Store().value(QLatin1String(option.key), option.defaultValue).toInt();
}

// The four radios of a group are exclusive: checking one is enough. A value
// that names no area checks `fallback`.
void CheckArea(QRadioButton* left, QRadioButton* right, QRadioButton* top, QRadioButton* bottom, int area,
               QRadioButton* fallback)
{
    // 1, 2, 4 and 8 are the values Qt gives its left, right, top and bottom tool-bar and dock
    // areas, so both kinds share this switch. Example: a stored 0 or 3 matches no case.
    switch (area) {
    case 1: left->setChecked(true); return;
    case 2: right->setChecked(true); return;
    case 4: top->setChecked(true); return;
    case 8: bottom->setChecked(true); return;
    default: fallback->setChecked(true); return;
    }
}

// Reverse of CheckArea: tests left, right and top in that order and otherwise returns 8, so a
// group with bottom checked, or with no radio checked, saves as the bottom area.
int CheckedArea(const QRadioButton* left, const QRadioButton* right, const QRadioButton* top)
{
    if (left->isChecked())
        return 1;
    if (right->isChecked())
        return 2;
    if (top->isChecked())
        return 4;
    return 8;
}

} // namespace

DocumentEditorOptionsDialog::DocumentEditorOptionsDialog(QWidget* parent)
    : QDialog(parent),
      m_standardToolBar(makeGroup(tr("StandardToolBarGroupBoxTitle"), true, true)),
      m_formattingToolBar(makeGroup(tr("FormattingToolBarGroupBoxTitle"), true, true)),
      m_iconToolBar(makeGroup(tr("IconToolBarGroupBoxTitle"), true, true)),
      m_urlAttachmentsDockWidget(makeGroup(tr("UrlAttachmentsDockWidgetGroupBoxTitle"), true, false)),
      m_revisionHistoryDockWidget(makeGroup(tr("RevisionHistoryDockWidgetGroupBoxTitle"), false, false)),
      m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Reset,
                                       this))
{
    m_standardToolBar.box->setObjectName(QStringLiteral("standardToolBarGroupBox"));
    m_formattingToolBar.box->setObjectName(QStringLiteral("formattingToolBarGroupBox"));
    m_iconToolBar.box->setObjectName(QStringLiteral("iconToolBarGroupBox"));
    m_urlAttachmentsDockWidget.box->setObjectName(QStringLiteral("urlAttachmentsDockWidgetGroupBox"));
    m_revisionHistoryDockWidget.box->setObjectName(QStringLiteral("revisionHistoryDockWidgetGroupBox"));
    setWindowTitle(tr("DocumentEditorOptionsDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/document_text.png")));
    setMinimumWidth(MINIMUM_WIDTH);
    // The layout is set first, then the init calls read the store into the controls; each init
    // touches only the groups that were built with that control.
    setLayout(getLayout());
    initDisplayOptions();
    initAreaOptions();
    initBreakOptions();
    // Save emits accepted and reaches the saving slot, and Cancel emits rejected. Reset has Qt's
    // reset role, which emits only clicked, so the third connection catches it.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &DocumentEditorOptionsDialog::accepted);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &DocumentEditorOptionsDialog::clicked);
}

DocumentEditorOptionsDialog::~DocumentEditorOptionsDialog() = default;

// Each control becomes a child of the box, and the box a child of the dialog; a control whose flag
// is false stays nullptr in the returned Group.
DocumentEditorOptionsDialog::Group DocumentEditorOptionsDialog::makeGroup(const QString& title, bool display,
                                                                          bool breakAfter)
{
    Group group;
    group.box = new QGroupBox(title, this);
    if (display) {
        group.display = new QCheckBox(tr("DisplayCheckBox"), group.box);
        group.display->setObjectName(QStringLiteral("displayCheckBox"));
    }
    group.left = new QRadioButton(tr("LeftAreaRadioButton"), group.box);
    group.left->setObjectName(QStringLiteral("leftAreaRadioButton"));
    group.right = new QRadioButton(tr("RightAreaRadioButton"), group.box);
    group.right->setObjectName(QStringLiteral("rightAreaRadioButton"));
    group.top = new QRadioButton(tr("TopAreaRadioButton"), group.box);
    group.top->setObjectName(QStringLiteral("topAreaRadioButton"));
    group.bottom = new QRadioButton(tr("BottomAreaRadioButton"), group.box);
    group.bottom->setObjectName(QStringLiteral("bottomAreaRadioButton"));
    if (breakAfter) {
        group.breakAfter = new QCheckBox(tr("BreakCheckBox"), group.box);
        group.breakAfter->setObjectName(QStringLiteral("breakCheckBox"));
    }
    return group;
}

QLayout* DocumentEditorOptionsDialog::getLayout()
{
    // Gives each box its own vertical layout with its controls in the fixed order display, left,
    // right, top, bottom, break, skipping the nullptr ones.
    for (const Group* group : {&m_standardToolBar, &m_formattingToolBar, &m_iconToolBar, &m_urlAttachmentsDockWidget,
                               &m_revisionHistoryDockWidget}) {
        QVBoxLayout* controls = new QVBoxLayout(group->box);
        for (QWidget* control : {static_cast<QWidget*>(group->display), static_cast<QWidget*>(group->left),
                                 static_cast<QWidget*>(group->right), static_cast<QWidget*>(group->top),
                                 static_cast<QWidget*>(group->bottom), static_cast<QWidget*>(group->breakAfter)}) {
            if (control != nullptr)
                controls->addWidget(control);
        }
    }
    // The tool bars fill row 0 in columns 0 to 2 and the docks fill row 1 in columns 0 and 1, with
    // the button box under the grid. The returned layout gets its owner through the constructor's
    // setLayout.
    QGridLayout* grid = new QGridLayout;
    grid->addWidget(m_standardToolBar.box, 0, 0);
    grid->addWidget(m_formattingToolBar.box, 0, 1);
    grid->addWidget(m_iconToolBar.box, 0, 2);
    grid->addWidget(m_urlAttachmentsDockWidget.box, 1, 0);
    grid->addWidget(m_revisionHistoryDockWidget.box, 1, 1);
    QVBoxLayout* layout = new QVBoxLayout;
    layout->addLayout(grid);
    layout->addWidget(m_buttonBox);
    return layout;
}

void DocumentEditorOptionsDialog::initDisplayOptions()
{
    m_standardToolBar.display->setChecked(ReadBool(STANDARD_DISPLAY));
    m_formattingToolBar.display->setChecked(ReadBool(FORMATTING_DISPLAY));
    m_iconToolBar.display->setChecked(ReadBool(ICON_DISPLAY));
    m_urlAttachmentsDockWidget.display->setChecked(ReadBool(URL_DISPLAY));
}

void DocumentEditorOptionsDialog::initAreaOptions()
{
    // Each fallback matches that group's default, so a stored value other than 1, 2, 4 or 8 shows
    // the same as a missing one. Example: a stored 16 for the standard tool bar checks its top
    // radio.
    for (const auto& [group, option] : {std::make_pair(&m_standardToolBar, &STANDARD_AREA),
                                        std::make_pair(&m_formattingToolBar, &FORMATTING_AREA),
                                        std::make_pair(&m_iconToolBar, &ICON_AREA)})
        CheckArea(group->left, group->right, group->top, group->bottom, ReadInt(*option), group->top);
    const Group& url = m_urlAttachmentsDockWidget;
    CheckArea(url.left, url.right, url.top, url.bottom, ReadInt(URL_AREA), url.bottom);
    const Group& revision = m_revisionHistoryDockWidget;
    CheckArea(revision.left, revision.right, revision.top, revision.bottom, ReadInt(REVISION_AREA), revision.left);
}

void DocumentEditorOptionsDialog::initBreakOptions()
{
    m_standardToolBar.breakAfter->setChecked(ReadBool(STANDARD_BREAK));
    m_formattingToolBar.breakAfter->setChecked(ReadBool(FORMATTING_BREAK));
    m_iconToolBar.breakAfter->setChecked(ReadBool(ICON_BREAK));
}

void DocumentEditorOptionsDialog::saveDisplayOptions()
{
    // Only four groups have a display box, so four keys are written; the revision dock has none.
    Store().setValue(QLatin1String(STANDARD_DISPLAY.key), m_standardToolBar.display->isChecked());
    Store().setValue(QLatin1String(FORMATTING_DISPLAY.key), m_formattingToolBar.display->isChecked());
    Store().setValue(QLatin1String(ICON_DISPLAY.key), m_iconToolBar.display->isChecked());
    Store().setValue(QLatin1String(URL_DISPLAY.key), m_urlAttachmentsDockWidget.display->isChecked());
}

void DocumentEditorOptionsDialog::saveAreaOptions()
{
    // All five groups save an area, the docks included, each as the 1, 2, 4 or 8 from CheckedArea.
    for (const auto& [group, option] : {std::make_pair(&m_standardToolBar, &STANDARD_AREA),
                                        std::make_pair(&m_formattingToolBar, &FORMATTING_AREA),
                                        std::make_pair(&m_iconToolBar, &ICON_AREA),
                                        std::make_pair(&m_urlAttachmentsDockWidget, &URL_AREA),
                                        std::make_pair(&m_revisionHistoryDockWidget, &REVISION_AREA)})
        Store().setValue(QLatin1String(option->key), CheckedArea(group->left, group->right, group->top));
}

void DocumentEditorOptionsDialog::saveBreakOptions()
{
    Store().setValue(QLatin1String(STANDARD_BREAK.key), m_standardToolBar.breakAfter->isChecked());
    Store().setValue(QLatin1String(FORMATTING_BREAK.key), m_formattingToolBar.breakAfter->isChecked());
    Store().setValue(QLatin1String(ICON_BREAK.key), m_iconToolBar.breakAfter->isChecked());
}

// The store is written and synced before accept() closes the dialog.
void DocumentEditorOptionsDialog::accepted()
{
    saveDisplayOptions();
    saveAreaOptions();
    saveBreakOptions();
    Store().sync();
    accept();
}

void DocumentEditorOptionsDialog::rejected()
{
    reject();
}

// Save and Cancel clicks arrive here as well, but only Reset is acted on; the other two go through
// accepted and rejected.
void DocumentEditorOptionsDialog::clicked(QAbstractButton* button)
{
    if (button == m_buttonBox->button(QDialogButtonBox::Reset))
        reset();
}

// Changes only the controls, not the store. Cancel after Reset keeps the stored values, and Save
// after Reset writes the defaults.
void DocumentEditorOptionsDialog::reset()
{
    m_standardToolBar.display->setChecked(STANDARD_DISPLAY.defaultValue != 0);
    m_formattingToolBar.display->setChecked(FORMATTING_DISPLAY.defaultValue != 0);
    m_iconToolBar.display->setChecked(ICON_DISPLAY.defaultValue != 0);
    m_urlAttachmentsDockWidget.display->setChecked(URL_DISPLAY.defaultValue != 0);
    m_standardToolBar.top->setChecked(true);
    m_formattingToolBar.top->setChecked(true);
    m_iconToolBar.top->setChecked(true);
    m_urlAttachmentsDockWidget.bottom->setChecked(true);
    m_revisionHistoryDockWidget.left->setChecked(true);
    m_standardToolBar.breakAfter->setChecked(STANDARD_BREAK.defaultValue != 0);
    m_formattingToolBar.breakAfter->setChecked(FORMATTING_BREAK.defaultValue != 0);
    m_iconToolBar.breakAfter->setChecked(ICON_BREAK.defaultValue != 0);
}
