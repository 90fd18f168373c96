// The changes of unknown outcome the client holds, one per record whatever
// the change and whichever window made it: looked up before the record's next
// change, and said in the same words everywhere.
#include <memory>

#include <QApplication>
#include <QStatusBar>
#include <QTest>

#include "changeretry.h"
#include "failurenotice.h"
#include "heldchanges.h"
#include "retrywindow.h"

Q_DECLARE_METATYPE(changes::Found)
Q_DECLARE_METATYPE(changeretry::Retry)
Q_DECLARE_METATYPE(RecordKind)

namespace {

using Window = RetryWindow;

// A look-up that answers `found` and counts how often it was asked.
UnsettledChange::LookUp Answering(const changes::Found& found, int& asked)
{
    return [&found, &asked] {
        ++asked;
        return found;
    };
}

const QString Removal = ChangeRetry::removal();

} // namespace

class ChangeRetryTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { HeldChanges::client().clear(); }

    // Held: the move of document 4 to folder 9. Whatever change of that
    // record comes next looks it up first; other records do not.
    void theChangeHeldIsLookedUpBeforeItsRecordChangesAgain_data()
    {
        QTest::addColumn<RecordKind>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<changes::Found>("found");
        QTest::addColumn<bool>("lookedUp");
        QTest::addColumn<changeretry::Retry>("retry");
        QTest::addColumn<QString>("notice");
        using changeretry::Retry;
        const QString made = FailureNotice::changeMadeText();
        const QString unknown = FailureNotice::changeUnknownText() + QLatin1Char(' ')
                                + FailureNotice::listingMayBeStaleText();
        const QString earlierMade = FailureNotice::earlierChangeMadeText();
        const QString earlierNotMade = FailureNotice::earlierChangeNotMadeText();
        const QString nine = QStringLiteral("9");
        QTest::newRow("another record") << RecordKind::Document << 5 << nine << changes::Found::Made << false
                                        << Retry::Send << QString();
        QTest::newRow("another kind of record, the same id")
            << RecordKind::Folder << 4 << nine << changes::Found::Made << false << Retry::Send << QString();
        QTest::newRow("the same, made") << RecordKind::Document << 4 << nine << changes::Found::Made << true
                                        << Retry::Done << made;
        QTest::newRow("the same, not made") << RecordKind::Document << 4 << nine << changes::Found::NotMade << true
                                            << Retry::Send << QString();
        QTest::newRow("the same, still unknown") << RecordKind::Document << 4 << nine << changes::Found::Unknown
                                                 << true << Retry::AskAgain << unknown;
        // Another change of the record: it goes, and what became of the
        // earlier one is said, made or not.
        QTest::newRow("a move elsewhere, the first made")
            << RecordKind::Document << 4 << QStringLiteral("11") << changes::Found::Made << true << Retry::Send
            << earlierMade;
        QTest::newRow("a delete, the move made")
            << RecordKind::Document << 4 << Removal << changes::Found::Made << true << Retry::Send << earlierMade;
        QTest::newRow("a delete, the move not made")
            << RecordKind::Document << 4 << Removal << changes::Found::NotMade << true << Retry::Send
            << earlierNotMade;
        QTest::newRow("a rename, the move still unknown")
            << RecordKind::Document << 4 << QStringLiteral("name Plans") << changes::Found::Unknown << true
            << Retry::AskAgain << unknown;
    }

    void theChangeHeldIsLookedUpBeforeItsRecordChangesAgain()
    {
        QFETCH(RecordKind, kind);
        QFETCH(int, id);
        QFETCH(QString, detail);
        QFETCH(changes::Found, found);
        QFETCH(bool, lookedUp);
        QFETCH(changeretry::Retry, retry);
        QFETCH(QString, notice);
        QObject owner;
        QStatusBar bar;
        FailureNotice failureNotice(&bar);
        QStringList marked;
        ChangeRetry held(&owner, &failureNotice, [&marked](const QString& text) { marked << text; });
        int asked = 0;
        held.hold(RecordKind::Document, 4, Answering(found, asked), 9);

        QCOMPARE(held.settle(kind, id, detail), retry);
        QCOMPARE(asked, lookedUp ? 1 : 0);
        QCOMPARE(failureNotice.isShown() ? failureNotice.text() : QString(), notice);
        QCOMPARE(marked.isEmpty(), !(lookedUp && found == changes::Found::Unknown));
        // Settled, it is not looked up again; still unknown, it is.
        held.settle(RecordKind::Document, 4, QStringLiteral("9"));
        QCOMPARE(asked, (lookedUp ? 1 : 0) + (found == changes::Found::Unknown || !lookedUp ? 1 : 0));
    }

    // A delete held, then any change of the record: a delete made leaves
    // nothing to change (never a refusal of the later change), and the
    // window drops what it shows of the record.
    void aDeleteMadeLeavesNothingToChange_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("otherWindow");
        QTest::addColumn<changes::Found>("found");
        QTest::addColumn<changeretry::Retry>("retry");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("gone");
        using changeretry::Retry;
        const QString deleted = FailureNotice::alreadyDeletedText(RecordKind::Message);
        const QString earlierNotMade = FailureNotice::earlierChangeNotMadeText();
        const struct
        {
            const char* name;
            QString detail;
        } changes[] = {{"move", QStringLiteral("12")}, {"mark read", QStringLiteral("read")},
                       {"rename", QStringLiteral("name Plans")}};
        for (const auto& each : changes) {
            QTest::addRow("%s, the delete made", each.name)
                << each.detail << false << changes::Found::Made << Retry::Gone << deleted << true;
            QTest::addRow("%s, the delete not made", each.name)
                << each.detail << false << changes::Found::NotMade << Retry::Send << earlierNotMade << false;
        }
        // Asked again in its own window: the change it asked for was made.
        QTest::newRow("the delete again, made") << Removal << false << changes::Found::Made << Retry::Gone
                                                << FailureNotice::changeMadeText() << true;
        QTest::newRow("the delete again, not made") << Removal << false << changes::Found::NotMade << Retry::Send
                                                    << QString() << false;
        // Another window never speaks of an answer it did not wait for.
        QTest::newRow("the delete from another window, made")
            << Removal << true << changes::Found::Made << Retry::Gone << deleted << true;
        QTest::newRow("a move from another window, made")
            << QStringLiteral("12") << true << changes::Found::Made << Retry::Gone << deleted << true;
    }

    void aDeleteMadeLeavesNothingToChange()
    {
        QFETCH(QString, detail);
        QFETCH(bool, otherWindow);
        QFETCH(changes::Found, found);
        QFETCH(changeretry::Retry, retry);
        QFETCH(QString, notice);
        QFETCH(bool, gone);
        Window first;
        Window second;
        Window& asking = otherWindow ? second : first;
        QList<int> dropped;
        asking.retry.onGone([&dropped](RecordKind kind, int id) {
            if (kind == RecordKind::Message)
                dropped << id;
        });
        int asked = 0;
        const changes::Found unknown = changes::Found::Unknown;
        QCOMPARE(first.retry.follow(RecordKind::Message, 7, changes::Outcome::Unknown, Answering(unknown, asked),
                                    Removal),
                 changes::Found::Unknown);
        first.notice.clear();
        int lookedUp = 0;
        first.retry.hold(RecordKind::Message, 7, Answering(found, lookedUp), Removal);

        QCOMPARE(asking.retry.settle(RecordKind::Message, 7, detail), retry);
        QCOMPARE(lookedUp, 1);
        QCOMPARE(asking.said(), notice);
        QCOMPARE(dropped, gone ? QList<int>{7} : QList<int>{});
        if (otherWindow)
            QCOMPARE(first.said(), QString());
        QVERIFY(!first.retry.isHeld(RecordKind::Message, 7));
        QVERIFY(!second.retry.isHeld(RecordKind::Message, 7));
    }

    // One store for the client: a hold lives with the window whose look-up
    // it is, ids of keys are told apart by the record they belong to, and
    // log-off ends every hold.
    void oneStoreForTheClient()
    {
        auto first = std::make_unique<Window>();
        Window second;
        QStatusBar bar;
        FailureNotice notice(&bar);
        QObject keyringOwner;
        ChangeRetry keysOfDocument3(&keyringOwner, &notice, {}, 3);
        ChangeRetry keysOfDocument8(&keyringOwner, &notice, {}, 8);
        int asked = 0;
        const changes::Found unknown = changes::Found::Unknown;
        first->retry.hold(RecordKind::Folder, 2, Answering(unknown, asked), 5);
        keysOfDocument3.hold(RecordKind::DocumentKey, 40, Answering(unknown, asked), 0);

        QVERIFY(second.retry.isHeld(RecordKind::Folder, 2));
        QCOMPARE(second.retry.settle(RecordKind::Folder, 2, QStringLiteral("6")), changeretry::Retry::AskAgain);
        QCOMPARE(asked, 1);
        QCOMPARE(keysOfDocument3.heldIds(RecordKind::DocumentKey), std::vector<int>{40});
        QVERIFY(keysOfDocument8.heldIds(RecordKind::DocumentKey).empty());
        QVERIFY(!keysOfDocument8.isHeld(RecordKind::DocumentKey, 40));

        // Its window gone, nothing can look the change up: not held.
        first.reset();
        QVERIFY(!second.retry.isHeld(RecordKind::Folder, 2));
        QCOMPARE(second.retry.settle(RecordKind::Folder, 2, QStringLiteral("6")), changeretry::Retry::Send);
        QCOMPARE(asked, 1);

        HeldChanges::client().clear();
        QVERIFY(!keysOfDocument3.isHeld(RecordKind::DocumentKey, 40));
    }

    // The look-up of a held change may replace the hold it runs for (a
    // window that holds the record's next change meanwhile): that one
    // stays held.
    void aHoldMadeWhileALookUpRunsStays()
    {
        Window window;
        int asked = 0;
        const changes::Found unknown = changes::Found::Unknown;
        window.retry.hold(RecordKind::Document, 4, [&] {
            window.retry.hold(RecordKind::Document, 4, Answering(unknown, asked), QStringLiteral("name B"));
            return changes::Found::Made;
        }, QStringLiteral("name A"));
        QCOMPARE(window.retry.settle(RecordKind::Document, 4, QStringLiteral("name A")), changeretry::Retry::Done);
        QVERIFY(window.retry.isHeld(RecordKind::Document, 4));
        QCOMPARE(window.retry.settle(RecordKind::Document, 4, QStringLiteral("name B")),
                 changeretry::Retry::AskAgain);
        QCOMPARE(asked, 1);
    }

    // What the look-up found of an earlier change stays said when the later
    // change is made; otherwise a change made clears the notice.
    void aChangeMadeKeepsTheWordsOfTheEarlierOne()
    {
        Window window;
        const changes::Found made = changes::Found::Made;
        int asked = 0;
        window.retry.hold(RecordKind::Document, 4, Answering(made, asked), 9);
        QCOMPARE(window.retry.settle(RecordKind::Document, 4, Removal), changeretry::Retry::Send);
        window.retry.madeNow();
        QCOMPARE(window.said(), FailureNotice::earlierChangeMadeText());
        QCOMPARE(window.retry.settle(RecordKind::Document, 5, Removal), changeretry::Retry::Send);
        window.retry.madeNow();
        QCOMPARE(window.said(), QString());
    }

    // Right after a change: only an unknown outcome is held and looked up.
    void onlyAnUnknownOutcomeIsFollowed()
    {
        Window window;
        int asked = 0;
        const changes::Found notMade = changes::Found::NotMade;
        const auto lookUp = Answering(notMade, asked);
        QCOMPARE(window.retry.follow(RecordKind::Folder, 4, changes::Outcome::Made, lookUp, Removal),
                 changes::Found::Made);
        QCOMPARE(window.retry.follow(RecordKind::Folder, 4, changes::Outcome::Refused, lookUp, Removal),
                 changes::Found::NotMade);
        QCOMPARE(asked, 0);
        QVERIFY(!window.notice.isShown());
        QCOMPARE(window.retry.follow(RecordKind::Folder, 4, changes::Outcome::Unknown, lookUp, Removal),
                 changes::Found::NotMade);
        QCOMPARE(asked, 1);
        QCOMPARE(window.notice.text(), FailureNotice::changeNotMadeText());
        // Not made: nothing is held, and the delete goes.
        QVERIFY(window.retry.clearToSend(RecordKind::Folder, 4, Removal));
        QCOMPARE(asked, 1);
    }

    // The detail of a change that sends texts tells texts apart, however
    // they are split.
    void textsGiveTheirDetail()
    {
        using changeretry::TextsDetail;
        QCOMPARE(TextsDetail({"Plans", "<p>Body</p>"}), TextsDetail({"Plans", "<p>Body</p>"}));
        QVERIFY(TextsDetail({"Plans", "<p>Body</p>"}) != TextsDetail({"Plans", "<p>Body.</p>"}));
        QVERIFY(TextsDetail({"ab", "c"}) != TextsDetail({"a", "bc"}));
        QVERIFY(TextsDetail({"Plans"}) != Removal);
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
