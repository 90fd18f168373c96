// Each export asks for a file name in a new file dialog. The pixmaps drawn
// from an icon stay in the process's pixmap cache under that icon, so a
// dialog that brought icons of its own would leave them behind on every
// export: the dialogs of the second and later exports must show only the
// icons the first one made. The same holds for the pictures the style draws
// for controls (arrows, boxes, sliders), which it keeps by palette: every
// window has palettes of its own, of the same colours.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyleFactory>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QPixmapCache>
#include <QSet>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QTreeView>

#include "abstractapplication.h"
#include "filechooser.h"
#include "sharediconstyle.h"
#include "modaldriver.h"
#include "pixmapcachewatch.h"
#include "textreader.h"

namespace {

void Add(QSet<qint64>& keys, const QIcon& icon)
{
    if (!icon.isNull())
        keys.insert(icon.cacheKey());
}

// Every icon the dialog shows: its buttons', the folder list's, the
// places', the file list's and those of the folders above the one shown.
QSet<qint64> ShownIcons(QFileDialog& dialog)
{
    QSet<qint64> keys;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        Add(keys, button->icon());
    for (const QComboBox* box : dialog.findChildren<QComboBox*>()) {
        for (int i = 0; i < box->count(); ++i)
            Add(keys, box->itemIcon(i));
    }
    for (const QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        for (int row = 0; model != nullptr && row < model->rowCount(view->rootIndex()); ++row)
            Add(keys, model->index(row, 0, view->rootIndex()).data(Qt::DecorationRole).value<QIcon>());
    }
    if (const auto* files = dialog.findChild<QFileSystemModel*>()) {
        for (QModelIndex at = files->index(dialog.directory().absolutePath()); at.isValid(); at = at.parent())
            Add(keys, at.data(Qt::DecorationRole).value<QIcon>());
    }
    return keys;
}

// The controls whose pictures the style keeps in the pixmap cache, each
// once enabled and once disabled, in a window of their own. Its palette is
// its own, made for it as an editor makes one for its pane (the
// application's with a grey highlight), unless it is given one.
class ControlsWindow : public QWidget
{
public:
    explicit ControlsWindow(const QPalette* palette = nullptr)
    {
        QPalette colours = this->palette();
        colours.setBrush(QPalette::All, QPalette::Highlight, QBrush(Qt::lightGray));
        setPalette(palette != nullptr ? *palette : colours);
        auto* layout = new QVBoxLayout(this);
        for (const bool enabled : {true, false}) {
            auto* group = new QWidget(this);
            auto* row = new QHBoxLayout(group);
            row->addWidget(new QScrollBar(Qt::Vertical, group));
            row->addWidget(new QScrollBar(Qt::Horizontal, group));
            auto* box = new QComboBox(group);
            box->addItems({QStringLiteral("One"), QStringLiteral("Two")});
            row->addWidget(box);
            auto* editable = new QComboBox(group);
            editable->setEditable(true);
            row->addWidget(editable);
            row->addWidget(new QSpinBox(group));
            row->addWidget(new QSlider(Qt::Horizontal, group));
            auto* tool = new QToolButton(group);
            tool->setText(QStringLiteral("Tool"));
            tool->setPopupMode(QToolButton::MenuButtonPopup);
            tool->setMenu(new QMenu(tool));
            row->addWidget(tool);
            group->setEnabled(enabled);
            layout->addWidget(group);
        }
        resize(640, 200);
    }

    // Every widget of the window drawn by `style` rather than the application's.
    void drawWith(QStyle* style)
    {
        setStyle(style);
        for (QWidget* child : findChildren<QWidget*>())
            child->setStyle(style);
    }
};

// The window in `palette` (its own when null), shown and drawn as
// on a screen, by `style` (the application's when null).
QImage Drawn(const QPalette* palette, QStyle* style)
{
    ControlsWindow window(palette);
    if (style != nullptr)
        window.drawWith(style);
    window.show();
    return window.grab().toImage();
}

} // namespace

class SharedIconStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void exportDialogsBringNoIconsOfTheirOwn()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("earlier")));
        QFile earlier(folder.filePath(QStringLiteral("earlier.pdf")));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.close();

        TextReader pane;
        pane.setHtml(QStringLiteral("<p>The travel budget is under review this quarter.</p>"));
        pane.resize(640, 480);
        pane.show();
        QSignalSpy exported(&pane, &AbstractTextReader::exportBytesToPdfFile);
        testing_support::ModalDriver driver;
        QList<QSet<qint64>> shown;
        const int exports = 3;
        for (int i = 0; i < exports; ++i) {
            const QString name = QStringLiteral("export-%1").arg(i);
            driver.answer<QFileDialog>([&shown, &name](QFileDialog* dialog) {
                // The folder is listed on another thread: its rows, with the
                // icons of its files, are there once it says it is loaded.
                auto* files = dialog->findChild<QFileSystemModel*>();
                if (files != nullptr && files->rowCount(files->index(dialog->directory().absolutePath())) < 2) {
                    QEventLoop loaded;
                    QObject::connect(files, &QFileSystemModel::directoryLoaded, &loaded, &QEventLoop::quit);
                    // A bound that only stops a test that would hang.
                    QTimer::singleShot(60000, &loaded, &QEventLoop::quit);
                    loaded.exec();
                }
                // Drawn as on a screen, so that the toolkit caches what it draws.
                dialog->grab();
                shown << ShownIcons(*dialog);
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
                static_cast<QDialog*>(dialog)->accept();
            });
            pane.exportToPdfFile(folder.path());
            QVERIFY2(QFileInfo(folder.filePath(name + QStringLiteral(".pdf"))).size() > 0, qPrintable(name));
        }
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join(u'\n')));
        QCOMPARE(exported.count(), exports);
        QCOMPARE(shown.size(), exports);
        // The tool buttons, the dialog's own buttons and folders at least.
        QVERIFY(shown.first().size() >= 5);
        QSet<qint64> all;
        for (const QSet<qint64>& each : shown)
            all.unite(each);
        QCOMPARE(all.size(), shown.first().size());
    }

    // The header above the file dialog's list draws its title's spacer from
    // one picture: painted again and again it adds nothing to the pixmap
    // cache, so a picture put there before is still there after many paints,
    // more than the cache could hold had each kept a picture of its own.
    void aFileDialogsHeaderKeepsNoPictureOfItsOwnPerPaint()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const int limit = QPixmapCache::cacheLimit();
        // KiB; each spacer kept would count 64 bytes.
        const int smallLimit = 512;
        const int paints = 2 * smallLimit * 1024 / 64;
        const QString sentinel = QStringLiteral("a picture put there before");
        bool painted = false;
        bool kept = false;
        testing_support::ModalDriver driver;
        driver.answer<QFileDialog>([&](QFileDialog* dialog) {
            auto* list = dialog->findChild<QTreeView*>();
            if (list != nullptr && list->header()->isVisible()) {
                QHeaderView* header = list->header();
                header->grab();
                QPixmapCache::setCacheLimit(smallLimit);
                QPixmap marker(16, 16);
                marker.fill(Qt::red);
                QPixmapCache::insert(sentinel, marker);
                for (int i = 0; i < paints; ++i)
                    header->grab();
                painted = true;
                QPixmap found;
                kept = QPixmapCache::find(sentinel, &found);
            }
            dialog->reject();
        });
        FileChooser::current().chooseSaveFileName(nullptr, QStringLiteral("Export"),
                                                  folder.filePath(QStringLiteral("export")),
                                                  QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
        QPixmapCache::remove(sentinel);
        QPixmapCache::setCacheLimit(limit);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join(u'\n')));
        QVERIFY(painted);
        QVERIFY(kept);
    }

    // A window of controls opened, drawn and closed again and again finds
    // the pictures the first one drew.
    void windowsOfEqualColoursShareTheirControlsPictures()
    {
        QPixmapCache::clear();
        {
            ControlsWindow first;
            first.show();
            const testing_support::PixmapCacheWatch drawing;
            first.grab();
            QVERIFY(drawing.puts() > 0);
        }
        const testing_support::PixmapCacheWatch later;
        for (int i = 0; i < 3; ++i) {
            ControlsWindow window;
            window.show();
            window.grab();
        }
        QVERIFY2(later.puts() == 0, qPrintable(later.keys().mid(0, 8).join(u'\n')));
    }

    // Shared pictures are those of equal colours only: a window of the
    // application's colours, one of colours of its own, and more palettes
    // than the style keeps, each drawn as the base style draws it alone.
    void everyPaletteIsDrawnInItsOwnColours()
    {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(fusion != nullptr);
        QPalette dark(QColor(40, 44, 52), QColor(30, 30, 36));
        dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 90, 90));
        QList<QPalette> palettes{QApplication::palette(), dark, QApplication::palette(), dark};
        for (int i = 0; i <= SharedIconStyle::MAX_PALETTES; ++i)
            palettes.append(QPalette(QColor(100 + i, 150, 200 - i)));
        palettes.append(dark);
        for (int i = 0; i < palettes.size(); ++i) {
            const QImage shared = Drawn(&palettes[i], nullptr);
            QVERIFY2(shared == Drawn(&palettes[i], fusion.get()), qPrintable(QString::number(i)));
        }
        // And the window's own, made anew each time.
        QVERIFY(Drawn(nullptr, nullptr) == Drawn(nullptr, fusion.get()));
    }

    // The icons that depend on more than their name are not mixed up.
    void iconsOfADirectionOrAnOptionAreTheirOwn()
    {
        QStyle* style = QApplication::style();
        const QIcon leftToRight = style->standardIcon(QStyle::SP_ArrowBack);
        QCOMPARE(style->standardIcon(QStyle::SP_ArrowBack).cacheKey(), leftToRight.cacheKey());
        QApplication::setLayoutDirection(Qt::RightToLeft);
        const QIcon rightToLeft = style->standardIcon(QStyle::SP_ArrowBack);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(rightToLeft.cacheKey() != leftToRight.cacheKey());
        QVERIFY(rightToLeft.pixmap(16).toImage() != leftToRight.pixmap(16).toImage());
        QCOMPARE(style->standardIcon(QStyle::SP_ArrowBack).cacheKey(), leftToRight.cacheKey());

        QStyleOption option;
        option.direction = Qt::RightToLeft;
        QVERIFY(style->standardIcon(QStyle::SP_ArrowBack, &option).pixmap(16).toImage()
                == rightToLeft.pixmap(16).toImage());
    }
};

// The application and its style as the program's start-up makes them.
int main(int argc, char** argv)
{
    AbstractApplication application(argc, argv);
    AbstractApplication::installStyle();
    SharedIconStyleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sharediconstyle_test.moc"
