// Web links: the one rule by which a link is accepted, the sorted list of a
// document's links, and the dock with its buttons, descriptions and drops.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputDialog>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include "addurldialog.h"
#include "documentviewtesting.h"
#include "modaldriver.h"
#include "pinnedlocale.h"
#include "url.h"
#include "urldockwidget.h"

using documentviewtest::Texts;
using testing_support::ModalDriver;

namespace {

// Finds the dock's list by object name; it returns null if no child has that name, and the callers
// dereference it directly.
QListWidget* List(UrlDockWidget& dock)
{
    return dock.findChild<QListWidget*>(QStringLiteral("urlListWidget"));
}

QLabel* DescriptionLabel(UrlDockWidget& dock)
{
    return dock.findChild<QLabel*>(QStringLiteral("urlDescriptionLabel"));
}

// Looks a tool button up by its object name, given as a Latin-1 literal; it returns null when no
// button has that name.
QToolButton* Button(UrlDockWidget& dock, const char* name)
{
    return dock.findChild<QToolButton*>(QLatin1String(name));
}

// Builds a link from its text, then sets its description; the default empty description gives a
// link with none, which the click test uses to empty the label.
Url Link(const QString& text, const QString& description = QString())
{
    Url url(text);
    url.setDescription(description);
    return url;
}

// Each text goes through QUrl in the order given. The QMimeData is newly allocated and owned by
// the caller, so the drag tests wrap it in a unique_ptr because the events only point at it.
QMimeData* Links(const QStringList& texts)
{
    QList<QUrl> urls;
    for (const QString& text : texts)
        urls << QUrl(text);
    QMimeData* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

} // namespace

class WebLinksTest : public QObject
{
    Q_OBJECT

private slots:
    // The English catalogue has to be installed for the edit dialog's title to match the text
    // compared later; if the load fails, the test case stops before any test runs.
    void initTestCase()
    {
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
    }

    // Only the https scheme counts, matched regardless of case as the "HTTPS" row shows; empty,
    // malformed, ftp, http and scheme-less texts are all refused.
    void onlyHttpsLinksAreSecure_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("secure");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("junk") << "http://exa mple.com:port" << false;
        QTest::newRow("ftp") << "ftp://example.com/file" << false;
        QTest::newRow("http") << "http://example.com" << false;
        QTest::newRow("no scheme") << "example.com" << false;
        QTest::newRow("https") << "https://example.com/a?b=c" << true;
        QTest::newRow("HTTPS") << "HTTPS://example.com" << true;
    }

    void onlyHttpsLinksAreSecure()
    {
        QFETCH(QString, text);
        QFETCH(bool, secure);
        const Url url(text);
        QCOMPARE(url.isSecure(), secure);
        // Building the link from a QUrl as well checks that both constructors agree; a new link
        // has the null document id and no description.
        QCOMPARE(Url(QUrl(text)).isSecure(), secure);
        QCOMPARE(url.getDocumentId(), DbId(DbId::m_NullId));
        QVERIFY(url.getDescription().isEmpty());
    }

    void aLinkIsStoredAsItsFullTextInUtf8()
    {
        const Url url(QStringLiteral("https://example.com/caf\u00e9"));
        // The std::string form is the UTF-8 of the full text, so the accented letter takes two
        // bytes.
        QCOMPARE(static_cast<std::string>(url), url.toString().toStdString());
        // A link stored in capitals is hashed as stored, or it would never be found again.
        QCOMPARE(static_cast<std::string>(Url(QStringLiteral("HTTPS://Example.com"))), std::string("HTTPS://Example.com"));
    }

    void theListIsSortedAndKeepsTheFirstDescription()
    {
        UrlDockWidget dock(nullptr);
        emit dock.addUrl(Link(QStringLiteral("https://b.example"), QStringLiteral("bee")));
        emit dock.addUrl(Link(QStringLiteral("https://a.example"), QStringLiteral("ay")));
        emit dock.addUrl(Link(QStringLiteral("https://b.example"), QStringLiteral("second")));
        emit dock.addUrl(Link(QStringLiteral("https://B.example/Path"), QStringLiteral("other case")));
        QListWidget* list = List(dock);
        // Each link shows the text it came with, as the server stores and hashes
        // it, in the order of the user's locale; the test runs in the pinned C
        // locale, whose order is the texts' code-unit order (capitals first).
        QCOMPARE(QLocale::system().collation().name(), QStringLiteral("C"));
        QCOMPARE(Texts(*list), (QStringList{"https://B.example/Path", "https://a.example", "https://b.example"}));
        // In code-unit order 'B' (0x42) sorts before 'a' (0x61), so the sorted list is
        // B.example/Path, a.example, b.example, and "bee" is at index 2.
        QListWidgetItem* bee = list->item(2);
        QCOMPARE(bee->data(Qt::StatusTipRole).toString(), QStringLiteral("bee"));
        // The flags leave out Qt::ItemIsEditable, so a description can only be changed through the
        // edit button's dialog.
        QCOMPARE(bee->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);

        // A click shows the description; an empty one empties the label.
        emit dock.addUrl(Link(QStringLiteral("https://c.example")));
        dock.urlClicked(bee);
        QCOMPARE(DescriptionLabel(dock)->text(), QStringLiteral("bee"));
        dock.urlClicked(list->item(3));
        QCOMPARE(DescriptionLabel(dock)->text(), QString());

        // Another user's description is shown as written: no markup, nothing loaded.
        emit dock.addUrl(Link(QStringLiteral("https://d.example"), QStringLiteral("<img src=\"/dev/zero\"><b>bold</b>")));
        dock.urlClicked(list->item(4));
        QCOMPARE(DescriptionLabel(dock)->textFormat(), Qt::PlainText);
        QCOMPARE(DescriptionLabel(dock)->text(), QStringLiteral("<img src=\"/dev/zero\"><b>bold</b>"));
    }

    // The rows sit on both edges of the accepted range: 1 and 255 are taken, while 0 and 256 are
    // refused.
    void descriptionsOfOneTo255CharactersAreTaken_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("taken");
        QTest::newRow("255") << 255 << true;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("256") << 256 << false;
        QTest::newRow("empty") << 0 << false;
    }

    void descriptionsOfOneTo255CharactersAreTaken()
    {
        QFETCH(int, length);
        QFETCH(bool, taken);
        UrlDockWidget dock(nullptr);
        emit dock.addUrl(Link(QStringLiteral("https://a.example"), QStringLiteral("old")));
        QListWidget* list = List(dock);
        // The edit button acts on the current item, so the only item is made current before the
        // click.
        list->setCurrentItem(list->item(0));
        QSignalSpy edited(&dock, SIGNAL(editUrl(Url)));

        ModalDriver driver;
        QString title;
        QString shownText;
        // When the modal QInputDialog opens, this answer records its title and prefilled text,
        // replaces the text with `length` copies of 'd', and accepts.
        driver.answer<QInputDialog>([&](QInputDialog* dialog) {
            title = dialog->windowTitle();
            shownText = dialog->textValue();
            dialog->setTextValue(QString(length, QLatin1Char('d')));
            dialog->accept();
        });
        Button(dock, "editUrlToolButton")->click();
        // No pending answer left means the dialog really opened and was answered.
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(title, QStringLiteral("Edit URL Description [https://a.example]"));
        QCOMPARE(shownText, QStringLiteral("old"));
        // A refused length keeps "old" and emits no editUrl.
        const QString expected = taken ? QString(length, QLatin1Char('d')) : QStringLiteral("old");
        QCOMPARE(list->item(0)->data(Qt::StatusTipRole).toString(), expected);
        QCOMPARE(edited.count(), taken ? 1 : 0);
        if (taken) {
            const Url url = edited.first().first().value<Url>();
            QCOMPARE(url.toString(), QStringLiteral("https://a.example"));
            QCOMPARE(url.getDescription(), expected);
            // The edited item is still current, so the label shows the new description right away.
            QCOMPARE(DescriptionLabel(dock)->text(), expected);
        }
    }

    void theAddDialogsLinkIsListedThenReported()
    {
        UrlDockWidget dock(nullptr);
        QStringList order;
        // Both handlers append to one list, so the comparison below checks the order of addUrl and
        // newUrl as well as their payloads.
        connect(&dock, &UrlDockWidget::newUrl, [&order](const Url& url) { order << "new " + url.getDescription(); });
        connect(&dock, qOverload<Url>(&UrlDockWidget::addUrl),
                [&order](const Url& url) { order << "add " + url.getDescription(); });
        ModalDriver driver;
        driver.answer<AddUrlDialog>([](AddUrlDialog* dialog) {
            QLineEdit* address = dialog->findChild<QLineEdit*>(QStringLiteral("urlLineEdit"));
            // Selecting all first makes the typed address replace any text the field already
            // holds.
            address->selectAll();
            QTest::keyClicks(address, QStringLiteral("https://quillon.example"));
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("urlDescriptionLineEdit")),
                             QStringLiteral("home page"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okPushButton")), Qt::LeftButton);
        });
        Button(dock, "addUrlToolButton")->click();
        QCOMPARE(driver.pending(), 0);
        // Listed first: a link the server does not take is then taken out
        // again when the editor reads the list back.
        QCOMPARE(order, (QStringList{"add home page", "new home page"}));
        QCOMPARE(Texts(*List(dock)), QStringList{"https://quillon.example"});

        // Cancelled: nothing.
        driver.reject();
        Button(dock, "addUrlToolButton")->click();
        QCOMPARE(order.size(), 2);
    }

    void buttonsActOnTheSelectedLinkOnly()
    {
        UrlDockWidget dock(nullptr);
        emit dock.addUrl(Link(QStringLiteral("https://a.example")));
        QSignalSpy loaded(&dock, SIGNAL(loadUrl(Url)));
        QSignalSpy removed(&dock, SIGNAL(removeUrl(QListWidgetItem*)));
        // No item is current yet, so these clicks must emit neither loadUrl nor removeUrl.
        Button(dock, "loadUrlToolButton")->click();
        Button(dock, "removeUrlToolButton")->click();
        QCOMPARE(loaded.count() + removed.count(), 0);
        List(dock)->setCurrentItem(List(dock)->item(0));
        Button(dock, "loadUrlToolButton")->click();
        Button(dock, "removeUrlToolButton")->click();
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(loaded.first().first().value<Url>().toString(), QStringLiteral("https://a.example"));
        QCOMPARE(removed.count(), 1);
    }

    // Read-only leaves only the load button enabled. Turning it off re-enables the other four, and
    // every button has an icon either way.
    void readOnlyLeavesOnlyOpen()
    {
        UrlDockWidget dock(nullptr);
        dock.setReadOnly(true);
        QVERIFY(Button(dock, "loadUrlToolButton")->isEnabled());
        for (const char* name : {"addUrlToolButton", "editUrlToolButton", "removeUrlToolButton", "closeToolButton"})
            QVERIFY2(!Button(dock, name)->isEnabled(), name);
        dock.setReadOnly(false);
        for (const char* name : {"addUrlToolButton", "editUrlToolButton", "removeUrlToolButton", "closeToolButton"})
            QVERIFY2(Button(dock, name)->isEnabled(), name);
        for (const char* name :
             {"loadUrlToolButton", "addUrlToolButton", "editUrlToolButton", "removeUrlToolButton", "closeToolButton"})
            QVERIFY2(!Button(dock, name)->icon().isNull(), name);
    }

    // A drag is taken only when every link is https, in any case; a single http link among them
    // refuses the whole drag.
    void dragsOfLinksAreTakenOnlyWhenAllAreSecure_data()
    {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https only") << QStringList{"https://a.example", "HTTPS://b.example"} << true;
        QTest::newRow("https mixed with http") << QStringList{"https://a.example", "http://b.example"} << false;
        QTest::newRow("ftp") << QStringList{"ftp://a.example"} << false;
    }

    void dragsOfLinksAreTakenOnlyWhenAllAreSecure()
    {
        QFETCH(QStringList, links);
        QFETCH(bool, accepted);
        UrlDockWidget dock(nullptr);
        std::unique_ptr<QMimeData> data(Links(links));
        // The drag offers both copy and move, and an accepted drag must settle on copy.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
        // A QEvent starts out accepted, so it is cleared first to make the result the dock's own
        // decision.
        enter.setAccepted(false);
        QCoreApplication::sendEvent(&dock, &enter);
        QCOMPARE(enter.isAccepted(), accepted);
        if (accepted)
            QCOMPARE(enter.dropAction(), Qt::CopyAction);
    }

    void aDropTakesItsSecureLinksInOrder()
    {
        // The toolkit delivers no drop after a refused drag, so the handler
        // is called as the toolkit would call it.
        struct Dock : UrlDockWidget
        {
            Dock() : UrlDockWidget(nullptr) {}
            using UrlDockWidget::dropEvent;
        } dock;
        QSignalSpy added(&dock, SIGNAL(newUrl(Url)));
        // Of the three links the http one is skipped. The signals come in drop order, z before a,
        // while the list shows them sorted, a before z.
        std::unique_ptr<QMimeData> data(Links({"https://z.example", "http://plain.example", "https://a.example"}));
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        dock.dropEvent(&drop);
        QCOMPARE(added.count(), 2);
        QCOMPARE(added.at(0).first().value<Url>().toString(), QStringLiteral("https://z.example"));
        QCOMPARE(Texts(*List(dock)), (QStringList{"https://a.example", "https://z.example"}));
    }

private:
    // The translator stays installed for the whole run, so it lives as a member that outlasts
    // every test.
    QTranslator m_catalogue;
};

// Starts the tests under the pinned C locale that the sort test checks for.
QUILLON_PINNED_TEST_MAIN(WebLinksTest)
#include "weblinks_test.moc"
