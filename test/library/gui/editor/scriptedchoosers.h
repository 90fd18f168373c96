#ifndef QUILLON_TEST_GUI_SCRIPTEDCHOOSERS_H
#define QUILLON_TEST_GUI_SCRIPTEDCHOOSERS_H

#include <QDialog>
#include <QDir>
#include <QList>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include "filechooser.h"
#include "printchooser.h"

namespace testing_support {

// Answers the file dialogs with the names it was given, in order; an empty
// name is a cancel.
class ScriptedFileChooser : public FileChooser
{
public:
    QString chooseSaveFileName(QWidget*, const QString& caption, const QString& path, const QString& filter,
                               const QString& defaultSuffix) const override
    {
        asked << QStringList({caption, path, filter, defaultSuffix});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

    QString chooseOpenFileName(QWidget*, const QString& caption, const QString& directory,
                               const QString& filter) const override
    {
        asked << QStringList({caption, directory, filter});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

    mutable QStringList answers;
    mutable QList<QStringList> asked;
};

// Prints into a PDF file, or cancels when no file is set. The preview is
// "printed" by its own paint request, as its Print button does.
class ScriptedPrintChooser : public PrintChooser
{
public:
    int execPrintDialog(QPrintDialog& dialog) const override
    {
        selectionOffered = dialog.testOption(QAbstractPrintDialog::PrintSelection);
        title = dialog.windowTitle();
        if (pdfFile.isEmpty())
            return QDialog::Rejected;
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdfFile);
        // As the dialog does when the user chooses to print the selection.
        if (printSelection)
            dialog.printer()->setPrintRange(QPrinter::Selection);
        return QDialog::Accepted;
    }

    int execPrintPreview(QPrintPreviewDialog& dialog) const override
    {
        QPrinter* printer = dialog.printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFile.isEmpty() ? QDir::temp().filePath(QStringLiteral("preview.pdf"))
                                                     : pdfFile);
        emit dialog.paintRequested(printer);
        return pdfFile.isEmpty() ? QDialog::Rejected : QDialog::Accepted;
    }

    QString pdfFile;
    bool printSelection = false;
    mutable bool selectionOffered = false;
    mutable QString title;
};

} // namespace testing_support

#endif
