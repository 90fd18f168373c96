#ifndef QUILLON_TEST_SUPPORT_PICTURECHECK_H
#define QUILLON_TEST_SUPPORT_PICTURECHECK_H

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace testing_support {

// The one check every picture of a window goes through. A picture passes when
// what a person would see is right and when it is the picture that was looked
// at and committed:
//  - every visible label, button, tab, group-box title, column header and menu
//    title shows its whole text (not elided, not cut by its own widget, by an
//    ancestor or by the screen; a tab bar hides no tab behind scroll arrows);
//  - no two visible sibling widgets overlap;
//  - no widget is a block of one colour where its text or icon belongs, and
//    no widget is a block of a colour that is neither its window's nor its
//    base's;
//  - no tool bar hides buttons behind its extension button, neither in the
//    picture nor with its main window at the minimum size it opens at;
//  - the picture matches the committed reference of the same name: the fonts
//    (test/support/fonts.conf), the style and the display are pinned, so only
//    a few pixels that differ slightly, none of them in a cluster bigger than
//    a few pixels, are tolerated (a tick or a glyph more or less fails).
// The reference folder is test/pictures in the source tree (the check's own
// tests choose another with QUILLON_REFERENCE_PICTURE_DIR). The check never
// writes there unless QUILLON_WRITE_REFERENCE_PICTURES=1 is set (regenerating
// on purpose, see scripts/update-reference-pictures.sh); a missing or
// different picture fails and leaves the new picture (and a difference
// picture) in the build's output for a person to look at.

// Pins what makes pictures differ between machines and runs: the Fusion
// style, its standard palette and the DejaVu Sans font. Call it once after
// the QApplication is made.
void PinPictureLook();

// The faults of the first three kinds in `windows`, as shown in `picture`;
// `origin` is the global position of the picture's top-left pixel.
QStringList GeometryFaults(const QList<QWidget*>& windows, const QImage& picture, const QPoint& origin);

// The tool bars of the main windows among `windows` that hide buttons behind
// their extension button when the window has the minimum size it opens at;
// each window is put back to its size afterwards.
QStringList OpeningSizeFaults(const QList<QWidget*>& windows);

// The difference between `picture` and the committed reference `name`.png.
// Writes `outputPath` (the picture) and, when they differ, a difference
// picture beside it.
QStringList ReferenceFaults(const QImage& picture, const QString& name, const QString& outputPath);

// Leaves the program with no active window and no widget with the focus,
// at once. A window is drawn the same whether or not it is active, focus
// included, only when that is decided just before it is drawn: on a
// display without a window manager a window becomes active when the X
// server's focus event arrives, which on a loaded machine came before the
// picture or after it, and a focused button draws its icon in another mode,
// a focused cell its frame.
void DrawAsInactive();

// Grabs `window` as it draws itself, with no window active
// (DrawAsInactive), saves it as `fileName` and runs every check on it; the
// reference is named after the file. Prints each fault on stderr and returns
// 0 when there is none, 1 otherwise (a program's exit status).
int CheckWindowPicture(QWidget* window, const QString& fileName);

// The windows of the program on the screen, each painted and flushed to
// the X server, and the picture of `area` of the screen that shows them.
QList<QWidget*> ShownWindows();
QImage ScreenPicture(const QRect& area);

// The same for a picture of several windows taken from the screen
// (`origin`: the picture's top-left on the screen).
int CheckScreenPicture(const QList<QWidget*>& windows, const QImage& picture, const QPoint& origin,
                       const QString& fileName);

} // namespace testing_support

#endif
