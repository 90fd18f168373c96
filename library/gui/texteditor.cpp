/*
 * Adds table, picture, find-and-replace and spell-check slots to the rich-text editor pane, and
 * each of them returns at once on a read-only pane. A picture file is chosen starting in the last
 * picture directory of the process, else the home picture directory from Settings, else the
 * working directory. Each new directory goes into the settings and into the "pictures" search
 * path, so the "pictures:" names resolve. New tables get fixed column widths and one-pixel cell
 * borders.
 */
#include "texteditor.h"

#include <optional>

#include <QBrush>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QInputDialog>
#include <QListWidget>
#include <QPalette>
#include <QComboBox>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextLength>
#include <QTextTable>
#include <QTextTableCell>
#include <QTextTableCellFormat>
#include <QTextTableFormat>
#include <QVector>
#include <QtGlobal>

#include "filechooser.h"
#include "inserttabledialog.h"
#include "replacedialog.h"
#include "settings.h"
#include "spellcheckerdialog.h"

namespace {

// These bounds apply to the integer typed into the column-width dialog.
const int MINIMUM_COLUMN_WIDTH = 20;
const int MAXIMUM_COLUMN_WIDTH = 9999;

// Shared by every editor of the process, from first use to the end.
QString& DefaultPictureDirectory()
{
    // An empty string means no picture has been inserted yet in this process.
    static QString directory;
    return directory;
}

const QString& HomePictureDirectory()
{
    // Settings is read on the first call only, so a later change to the setting is not seen by
    // this process.
    static const QString directory = Settings().getHomePictureDirectory();
    return directory;
}

const QString& CurrentDirectory()
{
    static const QString directory = QStringLiteral(".");
    return directory;
}

QString PictureStartDirectory()
{
    QString& last = DefaultPictureDirectory();
    // A remembered directory that no longer exists is forgotten, and the start falls back to the
    // home directory, or "." when that is empty.
    if (!last.isEmpty()) {
        if (QFileInfo(last).isDir())
            return last;
        last.clear();
    }
    return HomePictureDirectory().isEmpty() ? CurrentDirectory() : HomePictureDirectory();
}

} // namespace

TextEditor::TextEditor(AbstractTextEditorView* view)
    : AbstractTextEditor(view)
{
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colours = palette();
    colours.setBrush(QPalette::All, QPalette::Highlight, QBrush(Qt::lightGray));
    colours.setBrush(QPalette::All, QPalette::HighlightedText, QBrush(Qt::black));
    setPalette(colours);
}

TextEditor::~TextEditor() = default;

void TextEditor::insertPicture()
{
    if (isReadOnly())
        return;
    const QString fileName = FileChooser::current().chooseOpenFileName(
        this, tr("SelectPicture"), PictureStartDirectory(), tr("PictureFiles"));
    // An empty name means the chooser was cancelled.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    QImageReader reader(fileName);
    const QImage image = reader.read();
    // Returns when the file cannot be decoded as an image.
    if (image.isNull())
        return;
    const QFileInfo file(fileName);
    QTextImageFormat format;
    format.setWidth(image.width());
    format.setHeight(image.height());
    // The name holds only the file name; the directory is found through the "pictures" search path
    // added below.
    format.setName(QStringLiteral("pictures:") + file.fileName());
    textCursor().insertImage(format);
    // A fixed column keeps its width whatever its cells hold, so the picture
    // would run over the cell's border, while the document read again gives
    // the column the picture's width: the column takes it now.
    if (QTextTable* table = textCursor().currentTable()) {
        const int column = table->cellAt(textCursor()).column();
        QTextTableFormat tableFormat = table->format();
        QVector<QTextLength> widths = tableFormat.columnWidthConstraints();
        // For example, a fixed column 100 wide that receives a picture 300 wide becomes 300 wide.
        // Variable columns, and fixed ones already wide enough, are left alone.
        if (column >= 0 && column < widths.size() && widths[column].type() == QTextLength::FixedLength
            && widths[column].rawValue() < image.width()) {
            widths[column] = QTextLength(QTextLength::FixedLength, image.width());
            tableFormat.setColumnWidthConstraints(widths);
            table->setFormat(tableFormat);
        }
    }
    const QString directory = file.absoluteDir().canonicalPath();
    Settings settings;
    // The canonical path is compared case-sensitively, so each directory is added to the settings
    // and to the search path once.
    if (!settings.getPictureDirectories().contains(directory, Qt::CaseSensitive)) {
        settings.addPictureDirectory(directory);
        QDir::addSearchPath(QStringLiteral("pictures"), directory);
    }
    DefaultPictureDirectory() = directory;
}

void TextEditor::insertTable()
{
    if (isReadOnly())
        return;
    // The cursor is taken before the modal dialog runs, so the table goes where the caret was when
    // the action fired.
    QTextCursor cursor = textCursor();
    InsertTableDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextTableFormat format;
    QVector<QTextLength> widths;
    const QListWidget* list = dialog.getColumnsListWidget();
    // Each row of the dialog's list gives one column width; text that is not a number gives 0.
    for (int row = 0; row < list->count(); ++row)
        widths.append(QTextLength(QTextLength::FixedLength, list->item(row)->text().toInt(nullptr, 10)));
    format.setColumnWidthConstraints(widths);
    // The combo box entries are ordered left, right, centre, justify.
    switch (dialog.getAlignmentComboBox()->currentIndex()) {
    case 0: format.setAlignment(Qt::AlignLeft); break;
    case 1: format.setAlignment(Qt::AlignRight); break;
    case 2: format.setAlignment(Qt::AlignHCenter); break;
    case 3: format.setAlignment(Qt::AlignJustify); break;
    default: qWarning("AbstractTextEditor::insertTable(): currentIndex invalid!"); break;
    }
    format.setCellPadding(dialog.getCellPaddingSpinBox()->value());
    format.setCellSpacing(dialog.getCellSpacingSpinBox()->value());
    QTextTable* table = cursor.insertTable(dialog.getRowsSpinBox()->value(),
                                           dialog.getColumnsSpinBox()->value(), format);
    QTextTableCellFormat cellFormat;
    // Every cell gets a one-pixel border on each of its four sides.
    cellFormat.setTopBorder(1);
    cellFormat.setBottomBorder(1);
    cellFormat.setLeftBorder(1);
    cellFormat.setRightBorder(1);
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column)
            table->cellAt(row, column).setFormat(cellFormat);
    }
    // Typing goes on in the new table, not below it.
    setTextCursor(table->cellAt(0, 0).firstCursorPosition());
}

void TextEditor::setColumnWidth()
{
    if (isReadOnly())
        return;
    const QTextCursor cursor = textCursor();
    QTextTable* table = cursor.currentTable();
    if (table == nullptr)
        return;
    const QTextTableCell cell = table->cellAt(cursor);
    if (!cell.isValid())
        return;
    QTextTableFormat format = table->format().toTableFormat();
    QInputDialog dialog(this);
    dialog.setWindowTitle(QCoreApplication::translate("AbstractTextEditor", "SetColumnWidthDialogTitle"));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntMinimum(MINIMUM_COLUMN_WIDTH);
    dialog.setIntMaximum(MAXIMUM_COLUMN_WIDTH);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QVector<QTextLength> widths = format.columnWidthConstraints();
    // A table from elsewhere may have fewer constraints than columns: the
    // missing ones stay variable.
    while (widths.size() <= cell.column())
        widths.append(QTextLength(QTextLength::VariableLength, 0));
    // For example, a table with 2 constraints and the cursor in column 3 gets variable entries at
    // 2 and 3, and then entry 3 is made fixed.
    widths[cell.column()] = QTextLength(QTextLength::FixedLength, dialog.intValue());
    format.setColumnWidthConstraints(widths);
    table->setFormat(format);
}

void TextEditor::replaceText()
{
    if (isReadOnly())
        return;
    ReplaceDialog dialog(*this, this);
    dialog.exec();
}

void TextEditor::checkSpelling()
{
    if (isReadOnly())
        return;
    // The spell check moves the selection from word to word; the caret and selection from before
    // it are restored afterwards.
    const QTextCursor kept = textCursor();
    SpellCheckerDialog dialog(*this, this);
    dialog.exec();
    setTextCursor(kept);
    ensureCursorVisible();
}

void TextEditor::hidePane()
{
    hide();
}

void TextEditor::showPane()
{
    // Showing the pane puts the caret at the start of the document and scrolls there.
    QTextCursor cursor(document());
    setTextCursor(cursor);
    ensureCursorVisible();
    show();
}

void TextEditor::resetPane()
{
    // Resetting empties the pane's document.
    clear();
}
