// The changes of unknown outcome a window holds for its records, one per
// record: looked up before the record's next change, and said in the same
// words everywhere.
#include <QApplication>
#include <QStatusBar>
#include <QTest>

#include "changeretry.h"
#include "failurenotice.h"

Q_DECLARE_METATYPE(changes::Found)

namespace {

constexpr int Delete = 7;
constexpr int Move = 53;
constexpr int Create = 29;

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

    // A second record's change of unknown outcome does not take the first
    // one's hold: each record's next change looks up its own held change,
    // and only that one; a hold ends only when a look-up tells.
    void eachRecordKeepsItsOwnHold_data()
    {
        QTest::addColumn<int>("secondKind");
        QTest::addColumn<int>("secondId");
        QTest::addColumn<QString>("secondDetail");
        QTest::addColumn<int>("firstAsked");
        QTest::addColumn<int>("secondAsked");
        QTest::addRow("another record of the same kind") << Move << 5 << QStringLiteral("9") << 1 << 1;
        QTest::addRow("another kind, the same id") << Delete << 4 << QStringLiteral("0") << 1 << 1;
        QTest::addRow("a create and a rename, same id") << Create << 4 << QStringLiteral("Folder E") << 1 << 1;
        // The same record again: the later change is the one held for it.
        QTest::addRow("the same record, elsewhere") << Move << 4 << QStringLiteral("11") << 0 << 1;
    }

    void eachRecordKeepsItsOwnHold()
    {
        QFETCH(int, secondKind);
        QFETCH(int, secondId);
        QFETCH(QString, secondDetail);
        QFETCH(int, firstAsked);
        QFETCH(int, secondAsked);
        QStatusBar bar;
        FailureNotice failureNotice(&bar);
        ChangeRetry retry(&failureNotice);
        int asked[2] = {0, 0};
        // Both unknown when they are made; each is found made when looked up.
        changes::Found answer[2] = {changes::Found::Unknown, changes::Found::Unknown};
        const auto lookUp = [&](int which) {
            return [&, which] {
                ++asked[which];
                return answer[which];
            };
        };
        QCOMPARE(retry.follow(Move, 4, changes::Outcome::Unknown, lookUp(0), 9), changes::Found::Unknown);
        QCOMPARE(retry.follow(secondKind, secondId, changes::Outcome::Unknown, lookUp(1), secondDetail),
                 changes::Found::Unknown);
        asked[0] = asked[1] = 0;
        answer[0] = answer[1] = changes::Found::Made;

        // Asked for again, each made: said so, nothing sent twice.
        QCOMPARE(retry.settle(Move, 4, QStringLiteral("9")),
                 firstAsked != 0 ? changeretry::Retry::Done : changeretry::Retry::Send);
        QCOMPARE(retry.settle(secondKind, secondId, secondDetail),
                 firstAsked != 0 ? changeretry::Retry::Done : changeretry::Retry::Send);
        QCOMPARE(asked[0], firstAsked);
        QCOMPARE(asked[1], secondAsked);
        QCOMPARE(failureNotice.text(), FailureNotice::changeMadeText());
        // Settled: nothing is looked up again.
        QVERIFY(retry.clearToSend(Move, 4, 9));
        QVERIFY(!retry.isHeld(secondKind, secondId));
        QCOMPARE(asked[0] + asked[1], firstAsked + secondAsked);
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

    // Every window's words for an outcome and a listing read again or not.
    void theWordsForAnOutcome_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("relisted");
        QTest::addColumn<QString>("words");
        const QString refusal = QStringLiteral("The server refused the change.");
        const QString unknown = FailureNotice::changeUnknownText();
        const QString stale = FailureNotice::listingMayBeStaleText();
        QTest::newRow("made, listed again") << int(changes::Outcome::Made) << true << QString();
        QTest::newRow("made, not listed again") << int(changes::Outcome::Made) << false << stale;
        QTest::newRow("refused, listed again") << int(changes::Outcome::Refused) << true << refusal;
        QTest::newRow("refused, not listed again") << int(changes::Outcome::Refused) << false
                                                   << refusal + QLatin1Char(' ') + stale;
        QTest::newRow("unknown, listed again") << int(changes::Outcome::Unknown) << true << unknown;
        QTest::newRow("unknown, not listed again") << int(changes::Outcome::Unknown) << false
                                                   << unknown + QLatin1Char(' ') + stale;
    }

    void theWordsForAnOutcome()
    {
        QFETCH(int, outcome);
        QFETCH(bool, relisted);
        QFETCH(QString, words);
        QCOMPARE(changeretry::OutcomeText(changes::Outcome(outcome), relisted,
                                          QStringLiteral("The server refused the change.")),
                 words);
    }
};

QTEST_MAIN(ChangeRetryTest)
#include "changeretry_test.moc"
