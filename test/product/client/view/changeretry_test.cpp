// The one change of unknown outcome a window holds for its records: looked up
// before the record's next change, and said in the same words everywhere.
#include <QApplication>
#include <QStatusBar>
#include <QTest>

#include "changeretry.h"
#include "failurenotice.h"

Q_DECLARE_METATYPE(changes::Found)

namespace {

constexpr int Delete = 7;
constexpr int Move = 53;

} // namespace

class ChangeRetryTest : public QObject
{
    Q_OBJECT

private slots:
    void theChangeHeldIsLookedUpBeforeItsRecordChangesAgain_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("detail");
        QTest::addColumn<changes::Found>("found");
        QTest::addColumn<bool>("lookedUp");
        QTest::addColumn<bool>("send");
        QTest::addColumn<QString>("notice");
        // Held: the move of record 4 to folder 9.
        const QString made = FailureNotice::changeMadeText();
        const QString unknown = FailureNotice::changeUnknownText() + QLatin1Char(' ')
                                + FailureNotice::listingMayBeStaleText();
        QTest::newRow("another record") << Move << 5 << 9 << changes::Found::Made << false << true << QString();
        QTest::newRow("another kind of change") << Delete << 4 << 0 << changes::Found::Made << false << true
                                                << QString();
        QTest::newRow("the same, made") << Move << 4 << 9 << changes::Found::Made << true << false << made;
        QTest::newRow("the same, not made") << Move << 4 << 9 << changes::Found::NotMade << true << true
                                            << QString();
        QTest::newRow("the same, still unknown") << Move << 4 << 9 << changes::Found::Unknown << true << false
                                                 << unknown;
        // The earlier move was made; a move elsewhere is a change of its own.
        QTest::newRow("a move elsewhere, the first made") << Move << 4 << 11 << changes::Found::Made << true
                                                          << true << made;
        QTest::newRow("a move elsewhere, the first unknown") << Move << 4 << 11 << changes::Found::Unknown
                                                             << true << false << unknown;
    }

    void theChangeHeldIsLookedUpBeforeItsRecordChangesAgain()
    {
        QFETCH(int, kind);
        QFETCH(int, id);
        QFETCH(int, detail);
        QFETCH(changes::Found, found);
        QFETCH(bool, lookedUp);
        QFETCH(bool, send);
        QFETCH(QString, notice);
        QStatusBar bar;
        FailureNotice failureNotice(&bar);
        QStringList marked;
        ChangeRetry retry(&failureNotice, [&marked](const QString& text) { marked << text; });
        int asked = 0;
        retry.hold(Move, 4, [&] {
            ++asked;
            return found;
        }, 9);
        failureNotice.clear();
        marked.clear();

        QCOMPARE(retry.clearToSend(kind, id, detail), send);
        QCOMPARE(asked, lookedUp ? 1 : 0);
        QCOMPARE(failureNotice.isShown() ? failureNotice.text() : QString(), notice);
        QCOMPARE(marked.isEmpty(), !(lookedUp && found == changes::Found::Unknown));
        // Settled, it is not looked up again; still unknown, it is.
        retry.clearToSend(Move, 4, 9);
        QCOMPARE(asked, (lookedUp ? 1 : 0) + (found == changes::Found::Unknown || !lookedUp ? 1 : 0));
    }

    // Right after a change: only an unknown outcome is held and looked up.
    void onlyAnUnknownOutcomeIsFollowed()
    {
        QStatusBar bar;
        FailureNotice failureNotice(&bar);
        ChangeRetry retry(&failureNotice);
        int asked = 0;
        const auto lookUp = [&asked] {
            ++asked;
            return changes::Found::NotMade;
        };
        QCOMPARE(retry.follow(Delete, 4, changes::Outcome::Made, lookUp), changes::Found::Made);
        QCOMPARE(retry.follow(Delete, 4, changes::Outcome::Refused, lookUp), changes::Found::NotMade);
        QCOMPARE(asked, 0);
        QVERIFY(!failureNotice.isShown());
        QCOMPARE(retry.follow(Delete, 4, changes::Outcome::Unknown, lookUp), changes::Found::NotMade);
        QCOMPARE(asked, 1);
        QCOMPARE(failureNotice.text(), FailureNotice::changeNotMadeText());
        // Not made: nothing is held, and the delete goes.
        QVERIFY(retry.clearToSend(Delete, 4));
        QCOMPARE(asked, 1);
    }
};

QTEST_MAIN(ChangeRetryTest)
#include "changeretry_test.moc"
