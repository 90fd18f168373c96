// Takes a picture of a document keyring as the owner sees it on a real
// display: two keys, the permissions and days unfolded, one key modified.
// The picture check checks it.
//
//   keyring_screenshot <file.png>            (under an X server, e.g. xvfb-run)
#include <cstdio>
#include <cstdlib>
#include <set>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QTranslator>
#include <QTreeWidget>

#include "picturecheck.h"
#include "screenshotmain.h"
#include "documentkeyringview.h"
#include "metatypes.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "temporarysettings.h"

namespace {

// Builds a key on document 7, "Quarterly report", for the given user with no restriction set:
// hours 00:00 to 00:00 with no region, zero session duration, and revision and expiration both at
// 9999-12-31; callers override fields afterwards.
kvis::data::DocumentKey Key(int userId, const char* last, const char* first, const char* middle, int permissions)
{
    kvis::data::DocumentKey key;
    key.mutable_document_key_document()->set_document_id(7);
    key.mutable_document_key_document()->set_document_name("Quarterly report");
    key.mutable_document_key_user()->set_user_id(userId);
    key.mutable_document_key_user()->set_user_last_name(last);
    key.mutable_document_key_user()->set_user_first_name(first);
    key.mutable_document_key_user()->set_user_middle_name(middle);
    key.set_document_key_document_revision("9999-12-31 00:00:00");
    auto* sd = key.mutable_document_key_security_descriptor();
    // (1 << 20) - 1 sets the twenty low bits, 1048575.
    sd->set_active((1 << 20) - 1);
    sd->set_permissions(permissions);
    sd->set_active_from("00:00:00");
    sd->set_active_to("00:00:00");
    sd->set_active_region("");
    sd->set_session_duration(0);
    sd->set_expiration_date("9999-12-31 00:00:00");
    return key;
}

// The settings, time zone and clock guards are declared first, so they stay in force until after
// the picture has been checked and the keyring destroyed.
int TakeScreenshot(const QString& fileName)
{
    testing_support::TemporarySettings settings;
    testing_support::ScopedTimeZone zone("Europe/Paris");
    testing_support::ScopedClock clock("2026-12-09 12:00:00");
    QTranslator catalogue;
    // Without the catalogue the window would not show the English texts the picture expects, so
    // the run stops with exit code 1.
    if (!catalogue.load(QStringLiteral(":build/client_en.qm"))) {
        std::fprintf(stderr, "no catalogue\n");
        return 1;
    }
    QCoreApplication::installTranslator(&catalogue);

    DocumentKeyringView keyring(7, QStringLiteral("Quarterly report"), nullptr);
    // Chen gets hours 08:00 to 17:30 in Europe/Paris and 5400-second (90-minute) sessions; Ada
    // gets permissions 0x803, an expiration in June 2027 and a dated revision, so the two rows
    // show different values.
    kvis::data::DocumentKey chen = Key(3, "Chen", "Wei", "", 0x1);
    chen.mutable_document_key_security_descriptor()->set_active_from("08:00:00");
    chen.mutable_document_key_security_descriptor()->set_active_to("17:30:00");
    chen.mutable_document_key_security_descriptor()->set_active_region("Europe/Paris");
    chen.mutable_document_key_security_descriptor()->set_session_duration(5400);
    emit keyring.addDocumentKey(chen);
    kvis::data::DocumentKey ada = Key(5, "Lovelace", "Ada", "Augusta", 0x803);
    ada.mutable_document_key_security_descriptor()->set_expiration_date("2027-06-30 00:00:00");
    ada.set_document_key_document_revision("2026-11-02 09:15:00");
    emit keyring.addDocumentKey(ada);
    // The size is fixed before the window is shown so the layout, and with it the picture, come
    // out the same on every run.
    keyring.resize(1000, 760);
    keyring.show();
    // Both views are triggered after show so the permission and day groups are unfolded in the
    // picture.
    keyring.findChild<QAction*>(QStringLiteral("viewPermissionsAction"))->trigger();
    keyring.findChild<QAction*>(QStringLiteral("viewDaysAction"))->trigger();
    // Ada may now search too, not yet saved.
    QTreeWidget* pane = keyring.findChild<QTreeWidget*>();
    // Ticking this row, two levels under Ada's key, is what must make the keyring modified, which
    // is checked just after.
    QTreeWidgetItem* search = pane->topLevelItem(1)->child(0)->child(7);
    search->setCheckState(0, Qt::Checked);
    pane->setCurrentItem(pane->topLevelItem(1));
    // Lets the pending events run so the tick and the current row are applied before the state is
    // checked and the window grabbed.
    QCoreApplication::processEvents();
    if (!keyring.isModified()) {
        std::fprintf(stderr, "the key is not modified\n");
        return 1;
    }
    // The modified key's row is on the screen.
    const QRect row = pane->visualItemRect(pane->topLevelItem(1));
    if (!pane->viewport()->rect().contains(row.topLeft())) {
        std::fprintf(stderr, "the modified key is not in view\n");
        return 1;
    }
    // The picture check's result becomes the exit code.
    return testing_support::CheckWindowPicture(&keyring, fileName);
}

} // namespace

int main(int argc, char** argv)
{
    // ScreenshotMain is given the arguments and TakeScreenshot, which takes the output file name;
    // its result is the exit code.
    return testing_support::ScreenshotMain(argc, argv, TakeScreenshot);
}
