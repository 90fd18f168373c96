// The chain pane and filters that the message editor and reader share: the
// catalogue's texts, all filters off, a pane that cannot be edited or
// selected, and widgets that no window took deleted with the mixin.
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "keyfixtures.h"
#include "messagereadermixin.h"
#include "textdocument.h"
#include "textreader.h"

namespace {

// Probe adds no state and only exposes the mixin's protected widgets, so each check sees the
// widgets exactly as the mixin builds them.
class Probe : public MessageReaderMixin
{
public:
    // The order here matches the texts list in the first test, so index i pairs a checkbox with
    // its expected caption.
    QList<QCheckBox*> filters() const
    {
        return {m_filterContentsCopiedToClipboard, m_filterContentsExportedToTextFile,
                m_filterContentsExportedToPdfFile, m_filterContentsPrinted};
    }
    QLabel* label() const { return m_filterContentsLabel; }
    TextReader* pane() const { return m_messageChainTextReader; }
};

} // namespace

class MessageReaderMixinTest : public QObject
{
    Q_OBJECT

private slots:
    // The captions are compared in English, so the catalogue must be installed before any Probe is
    // built.
    void initTestCase() { QVERIFY(keyfixtures::InstallEnglishCatalogue()); }

    void filtersStartOffAndThePaneIsReadOnly()
    {
        Probe probe;
        QCOMPARE(probe.label()->text(), QStringLiteral("Display messages that can be"));
        const QStringList texts{QStringLiteral("Copied to the Clipboard"), QStringLiteral("Exported to a Text File"),
                                QStringLiteral("Exported to a PDF File"), QStringLiteral("Printed")};
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(probe.filters().at(i)->text(), texts.at(i));
            QVERIFY(!probe.filters().at(i)->isChecked());
        }
        // qobject_cast yields null unless the pane's document is a TextDocument.
        QVERIFY(qobject_cast<TextDocument*>(probe.pane()->document()));
        QVERIFY(probe.pane()->isReadOnly());
        // Read-only alone would still allow selecting and copying text; NoTextInteraction shows
        // the pane refuses both.
        QCOMPARE(probe.pane()->textInteractionFlags(), Qt::NoTextInteraction);
    }

    void placedWidgetsStayWithTheWindowTheOthersGo()
    {
        QWidget window;
        // QPointer clears itself when its widget is destroyed, which lets the checks after the
        // inner scope tell survivors from deleted widgets.
        QPointer<QCheckBox> placed;
        QPointer<QCheckBox> unplaced;
        QPointer<QLabel> label;
        {
            Probe probe;
            placed = probe.filters().at(0);
            unplaced = probe.filters().at(1);
            label = probe.label();
            // Reparenting gives ownership to window, so the mixin's destructor must leave this
            // checkbox alone yet still delete the other filter and the label.
            placed->setParent(&window);
        }
        QVERIFY(placed);
        QVERIFY(!unplaced);
        QVERIFY(!label);
    }
};

QTEST_MAIN(MessageReaderMixinTest)
#include "messagereadermixin_test.moc"
