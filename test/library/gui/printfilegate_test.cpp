// Print to a file is an export: the gate lets a file out only under an enabled
// export action, and the preview's Print, wherever the toolkit puts it and
// whatever it is connected to, prints only through the gate.

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

#include "modaldriver.h"
#include "printchooser.h"
#include "printfilegate.h"
#include "scopedoverride.h"

namespace {

// A user who names a file in every print dialog the pane opens.
class NamingChooser : public PrintChooser
{
public:
    int execPrintDialog(QPrintDialog& dialog) const override
    {
        ++dialogs;
        fileOffered = dialog.testOption(QAbstractPrintDialog::PrintToFile);
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        return QDialog::Accepted;
    }
    QStringList printerNames() const override { return {QStringLiteral("Office")}; }

    QString pdf;
    mutable int dialogs = 0;
    mutable bool fileOffered = false;
};

bool Reachable(const QAction* action, const QWidget* window)
{
    for (QObject* each : action->associatedObjects()) {
        const auto* widget = qobject_cast<const QWidget*>(each);
        if (widget != nullptr && widget != window && widget->isVisibleTo(window) && widget->isEnabled())
            return true;
    }
    return false;
}

} // namespace

class PrintFileGateTest : public QObject
{
    Q_OBJECT

private slots:
    // Only an enabled action of the window lets a file out.
    void filesGoOutOnlyUnderAnEnabledExportAction()
    {
        QPrinter pdf;
        pdf.setOutputFormat(QPrinter::PdfFormat);
        const struct
        {
            const char* name;
            bool named;
            bool enabled;
            bool gone;
            bool allows;
        } cases[] = {
            {"no action named", false, false, false, false},
            {"a disabled action", true, false, false, false},
            {"an enabled action", true, true, false, true},
            {"an enabled action that went with its window", true, true, true, false},
        };
        for (const auto& each : cases) {
            auto action = std::make_unique<QAction>();
            action->setEnabled(each.enabled);
            PrintFileGate gate;
            if (each.named)
                gate.setAction(action.get());
            if (each.gone)
                action.reset();
            QVERIFY2(gate.allowsFiles() == each.allows, each.name);
            QVERIFY2(gate.refuses(pdf) == !each.allows, each.name);
            QPrinter printer;
            QPrintDialog dialog(&printer);
            gate.restrict(dialog);
            QVERIFY2(dialog.testOption(QAbstractPrintDialog::PrintToFile) == each.allows, each.name);
        }
    }

    // The toolkit's own Print opens a print dialog of its own, with the file
    // output in it: whether the toolkit's bar stays as it is or changes, that
    // Print is either out of reach or prints through the gate.
    void thePreviewPrintsOnlyThroughTheGate_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<bool>("allowed");
        for (const char* bar : {"as laid out", "an action after Print", "Print first", "Print renamed"}) {
            QTest::addRow("%s, no file", bar) << bar << false;
            QTest::addRow("%s, files allowed", bar) << bar << true;
        }
    }

    void thePreviewPrintsOnlyThroughTheGate()
    {
        QFETCH(QString, bar);
        QFETCH(bool, allowed);
        QTemporaryDir folder;
        NamingChooser chooser;
        chooser.pdf = folder.filePath(QStringLiteral("printed.pdf"));
        const testing_support::ScopedOverride<PrintChooser> choosing(chooser);
        QAction exports;
        exports.setEnabled(allowed);
        PrintFileGate gate;
        gate.setAction(&exports);

        QPrinter printer;
        QPrintPreviewDialog preview(&printer);
        int paints = 0;
        connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&paints](QPrinter* target) {
            ++paints;
            QPainter painter(target);
            painter.drawText(100, 100, QStringLiteral("page"));
        });
        const QString name = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        QAction* toolkit = nullptr;
        for (QAction* each : preview.findChildren<QAction*>()) {
            if (each->text() == name)
                toolkit = each;
        }
        QVERIFY(toolkit != nullptr);
        auto* toolBar = preview.findChild<QToolBar*>();
        QVERIFY(toolBar != nullptr);
        if (bar == QStringLiteral("an action after Print")) {
            toolBar->addAction(QStringLiteral("Close"));
        } else if (bar == QStringLiteral("Print first")) {
            toolBar->removeAction(toolkit);
            toolBar->insertAction(toolBar->actions().value(0), toolkit);
        } else if (bar == QStringLiteral("Print renamed")) {
            toolkit->setText(QStringLiteral("Print…"));
        }
        gate.restrict(preview);

        // A print dialog that does not come through the chooser is the
        // toolkit's: a user names a file in it.
        int toolkitDialogs = 0;
        testing_support::ModalDriver driver;
        driver.answer<QPrintDialog>([&toolkitDialogs, &chooser](QPrintDialog* dialog) {
            ++toolkitDialogs;
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(chooser.pdf);
            dialog->accept();
        });

        // The user clicks the Print within reach.
        QAction* print = nullptr;
        for (QAction* each : preview.findChildren<QAction*>()) {
            if (Reachable(each, &preview) && (each == toolkit || each->text() == name))
                print = each;
        }
        QVERIFY(print != nullptr);
        QVERIFY2(Reachable(toolkit, &preview) == (print == toolkit), "the toolkit's Print is within reach");
        print->trigger();

        QCOMPARE(toolkitDialogs, 0);
        QCOMPARE(chooser.dialogs, 1);
        QCOMPARE(chooser.fileOffered, allowed);
        QCOMPARE(QFile::exists(chooser.pdf), allowed);
        QCOMPARE(paints, allowed ? 1 : 0);
        QCOMPARE(preview.result(), allowed ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
};

QTEST_MAIN(PrintFileGateTest)
#include "printfilegate_test.moc"
