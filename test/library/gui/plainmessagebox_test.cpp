// Message boxes in plain text: the catalogue's own line breaks are line
// breaks, and what users wrote shows as they wrote it, markup included.
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include "plainmessagebox.h"

namespace {

// Returns a label's text only when the label is set to plain text; a label found but shown as rich
// text reads as "<not plain>" and fails the comparison even if its characters match.
QString Shown(const QMessageBox& box, const char* label)
{
    const auto* shown = box.findChild<QLabel*>(QLatin1String(label));
    return shown != nullptr && shown->textFormat() == Qt::PlainText ? shown->text() : QStringLiteral("<not plain>");
}

} // namespace

class PlainMessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void catalogueBreaksBreakLinesAndInsertedValuesStayAsWritten()
    {
        // The name carries tags, an entity and a link. Both labels must give it back character for
        // character, so any reading of it as HTML shows up as a mismatch.
        const QString name = QStringLiteral("<b>Ada</b><br>&amp; <a href=\"https://example.com\">x</a>");
        const struct
        {
            const char* catalogue;
            const char* shown;
        } cases[] = {
            {"Two lines.<br><br>Then %1.", "Two lines.\n\nThen %1."},
            {"One<br/>two<BR />three<br >four", "One\ntwo\nthree\nfour"},
            {"No break: %1", "No break: %1"},
        };
        for (const auto& each : cases) {
            QMessageBox box;
            // The catalogue text is converted before the name is inserted, so only the catalogue's
            // own br tags become line breaks. In "Then %1." the name's "<br>" stays literal text.
            const QString text = plainmessagebox::FromCatalogue(QString::fromLatin1(each.catalogue)).arg(name);
            plainmessagebox::SetTexts(box, text, name);
            QCOMPARE(Shown(box, "qt_msgbox_label"), QString::fromLatin1(each.shown).arg(name));
            QCOMPARE(Shown(box, "qt_msgbox_informativelabel"), name);
        }
    }
};

QTEST_MAIN(PlainMessageBoxTest)
#include "plainmessagebox_test.moc"
