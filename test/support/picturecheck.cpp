/*
 * Checks a picture of the program's windows in three ways and returns 0 when it passes or 1 after
 * printing each fault. First it walks every visible widget of the given windows and reports text
 * or tab titles that do not fit, parts cut by an ancestor or the screen, widgets that are a flat
 * block of colour, and overlapping siblings. Then it compares the picture with a reference PNG
 * within small tolerances, and on a mismatch it writes a difference picture. Last, it shrinks each
 * main window to its minimum size, checks its tool bars there and restores the size.
 * CheckScreenPicture is the entry for screen grabs and CheckWindowPicture for a single window;
 * PinPictureLook fixes the style, palette and font that the references depend on.
 */
#include "picturecheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QAbstractButton>
#include <QAction>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace testing_support {

namespace {

// The fonts, the style and the display are pinned, so a picture is expected
// to be the reference to the pixel. What is tolerated is what a rounding in
// anti-aliasing could move: a pixel differs when a channel differs by more
// than CHANNEL_TOLERANCE, and a picture differs when differing pixels that
// touch (also diagonally) make a cluster of more than CLUSTER_TOLERANCE, or
// when more than COUNT_TOLERANCE pixels differ in all. One tick in a check
// box, one glyph, one moved border is a cluster far bigger than that.
const int CHANNEL_TOLERANCE = 8;
// For example, ten scattered single differing pixels pass; five touching ones fail on the cluster
// limit, and seventeen scattered ones fail on the count.
const int CLUSTER_TOLERANCE = 4;
const int COUNT_TOLERANCE = 16;

// Builds a fault's name for the widget from its class name, its object name if it has one, and the
// first 60 characters of a label's or button's text or a group box's title, e.g. `QPushButton save
// "Save"`.
QString Describe(const QWidget* widget)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        text = box->title();
    QString description = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        description += QLatin1Char(' ') + widget->objectName();
    if (!text.isEmpty())
        description += QStringLiteral(" \"%1\"").arg(text.left(60));
    return description;
}

QString StripMnemonic(QString text)
{
    // Double ampersands are first parked as \x01, so the literal ampersand survives the removal:
    // "Save && &Quit" becomes "Save \x01 &Quit", then "Save \x01 Quit", then "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

QRect GlobalRect(const QWidget* widget)
{
    // The widget's own rectangle in global coordinates, so it can be intersected with its
    // ancestors' rectangles.
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Where a widget's ancestors and the screen let it show; contents of a
// scroll area scroll, so its viewport does not count as cutting them.
QRect ShowingArea(const QWidget* widget, bool* scrolled)
{
    // Without a screen, a very large rectangle stands in for it, so only the ancestors cut the
    // area.
    QRect area = widget->screen() ? widget->screen()->geometry() : QRect(-100000, -100000, 200000, 200000);
    *scrolled = false;
    for (const QWidget* ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        // An ancestor counts as scrolled when it is the viewport of its parent scroll area; the
        // area is still cut by it, which CheckColours uses to crop what shows.
        const auto* scrollArea = qobject_cast<const QAbstractScrollArea*>(ancestor->parentWidget());
        if (scrollArea && scrollArea->viewport() == ancestor)
            *scrolled = true;
        area &= GlobalRect(ancestor);
        // The walk stops at the widget's window, so a parent window's frame does not cut a dialog.
        if (ancestor->isWindow())
            break;
    }
    return area;
}

bool WholeWidgetShows(const QWidget* widget, QStringList& faults)
{
    bool scrolled = false;
    const QRect area = ShowingArea(widget, &scrolled);
    // Scrolled contents are never reported as cut, since the user can scroll them into view.
    if (scrolled || area.contains(GlobalRect(widget)))
        return true;
    faults << QStringLiteral("%1 is cut by its window, an ancestor or the screen").arg(Describe(widget));
    return false;
}

int TextWidth(const QWidget* widget, const QString& text)
{
    // Measured without mnemonic ampersands, because those are not drawn.
    return widget->fontMetrics().horizontalAdvance(StripMnemonic(text));
}

void CheckLabel(const QLabel* label, QStringList& faults)
{
    // An empty label is skipped altogether, without even checking whether it shows.
    if (label->text().isEmpty())
        return;
    WholeWidgetShows(label, faults);
    const QRect contents = label->contentsRect();
    // A wrapping label is judged only by the height it needs at its current width.
    if (label->wordWrap()) {
        if (label->heightForWidth(label->width()) > label->height())
            faults << QStringLiteral("%1 needs %2 pixels of height, has %3")
                          .arg(Describe(label))
                          .arg(label->heightForWidth(label->width()))
                          .arg(label->height());
        return;
    }
    // Rich text is measured by the size hint, in both width and height.
    if (Qt::mightBeRichText(label->text())) {
        const QSize need = label->sizeHint();
        if (need.width() > label->width() || need.height() > label->height())
            faults << QStringLiteral("%1 needs %2x%3 pixels, has %4x%5")
                          .arg(Describe(label))
                          .arg(need.width())
                          .arg(need.height())
                          .arg(label->width())
                          .arg(label->height());
        return;
    }
    const QSize need = label->fontMetrics().size(Qt::TextShowMnemonic, label->text());
    // A negative indent counts as 0. For example, text of 120x15 with a margin of 2 needs 124
    // pixels of width, and a contents rectangle 123 wide is reported; the height has one pixel of
    // slack.
    const int indent = std::max(0, label->indent()) + 2 * label->margin();
    if (need.width() + indent > contents.width() || need.height() > contents.height() + 1)
        faults << QStringLiteral("%1 needs %2x%3 pixels, has %4x%5")
                      .arg(Describe(label))
                      .arg(need.width() + indent)
                      .arg(need.height())
                      .arg(contents.width())
                      .arg(contents.height());
}

void CheckButton(const QAbstractButton* button, QStringList& faults)
{
    const auto* toolButton = qobject_cast<const QToolButton*>(button);
    // An icon-only tool button with an icon shows no text, even when its text is set.
    const bool showsText = !button->text().isEmpty()
                           && !(toolButton && toolButton->toolButtonStyle() == Qt::ToolButtonIconOnly
                                && !button->icon().isNull());
    if (!showsText && button->icon().isNull())
        return;
    WholeWidgetShows(button, faults);
    if (!showsText)
        return;
    int need = TextWidth(button, button->text());
    // A check box or radio button is judged by its size hint, which already includes whatever the
    // style draws beside its text.
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        need = button->sizeHint().width();
    } else {
        // The icon width plus 4 is added for any button with an icon, except a tool button whose
        // style is not text beside icon. For example, a push button with 50 pixels of text and a
        // 16 pixel icon needs 50+16+4+6 = 76.
        if (!button->icon().isNull() && !(toolButton && toolButton->toolButtonStyle() != Qt::ToolButtonTextBesideIcon))
            need += button->iconSize().width() + 4;
        need += toolButton ? 4 : 6;
    }
    // A button lower than its font's height is reported too, with the same width message.
    if (need > button->width() || button->fontMetrics().height() > button->height())
        faults << QStringLiteral("%1 needs %2 pixels of width, has %3").arg(Describe(button)).arg(need).arg(button->width());
}

void CheckTabBar(const QTabBar* bar, QStringList& faults)
{
    WholeWidgetShows(bar, faults);
    // The visible direct tool button children of a tab bar are its scroll arrows.
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (arrow->isVisible()) {
            faults << QStringLiteral("%1 hides tabs behind scroll arrows").arg(Describe(bar));
            break;
        }
    }
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int index = 0; index < bar->count(); ++index) {
        if (!bar->isTabVisible(index))
            continue;
        const QRect tab = bar->tabRect(index);
        int need = TextWidth(bar, bar->tabText(index)) + space;
        if (!bar->tabIcon(index).isNull())
            need += bar->iconSize().width() + 4;
        // A tab is cut when it reaches outside the bar or is narrower than its text, the style's
        // tab spacing and its icon need; the message gives the width that lies inside the bar.
        if (!bar->rect().contains(tab) || tab.width() < need)
            faults << QStringLiteral("tab \"%1\" of %2 is cut: %3 of %4 pixels show")
                          .arg(bar->tabText(index), Describe(bar))
                          .arg((bar->rect() & tab).width())
                          .arg(need);
    }
}

void CheckGroupBox(const QGroupBox* box, QStringList& faults)
{
    if (box->title().isEmpty())
        return;
    WholeWidgetShows(box, faults);
    // The title's width, plus 20 for a checkable box, plus 8, against the whole box width; e.g. a
    // checkable box with a 100 pixel title needs 128.
    const int need = TextWidth(box, box->title()) + (box->isCheckable() ? 20 : 0) + 8;
    if (need > box->width())
        faults << QStringLiteral("%1 needs %2 pixels for its title, has %3").arg(Describe(box)).arg(need).arg(box->width());
}

void CheckHeader(const QHeaderView* header, QStringList& faults)
{
    // Only horizontal headers with a model have column titles to check.
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    WholeWidgetShows(header, faults);
    const auto* view = qobject_cast<const QAbstractScrollArea*>(header->parentWidget());
    const bool scrolls = view && view->horizontalScrollBar() && view->horizontalScrollBar()->isVisible();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QFont font = header->font();
    // Walks sections in visual order; hidden and zero-width sections and empty titles are skipped.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical) || header->sectionSize(logical) == 0)
            continue;
        const QString text = header->model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const QVariant fontData = header->model()->headerData(logical, Qt::Horizontal, Qt::FontRole);
        // A font from the model's FontRole replaces the header's font for that column.
        const QFontMetrics metrics(fontData.isValid() ? fontData.value<QFont>() : font);
        int need = metrics.horizontalAdvance(text) + 2 * margin;
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical)
            need += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
        const int start = header->sectionViewportPosition(logical);
        const int end = start + header->sectionSize(logical);
        // A column running more than one pixel past the header's right edge counts as cut only
        // when no horizontal scroll bar shows. For example, in a 300 pixel header a section at 250
        // of size 80 ends at 330 and is reported as showing min(80, 50) = 50 pixels.
        const bool cutByView = !scrolls && start < header->width() && end > header->width() + 1;
        if (header->sectionSize(logical) < need || cutByView)
            faults << QStringLiteral("column \"%1\" of %2 shows %3 of the %4 pixels its title needs")
                          .arg(text, Describe(header->parentWidget() ? header->parentWidget() : header))
                          .arg(std::min(header->sectionSize(logical), header->width() - start))
                          .arg(need);
    }
}

void CheckMenuBar(const QMenuBar* bar, QStringList& faults)
{
    WholeWidgetShows(bar, faults);
    // Any visible direct tool button child of a menu bar is taken as its extension button.
    for (const QToolButton* extension : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (extension->isVisible())
            faults << QStringLiteral("%1 hides menu titles behind its extension button").arg(Describe(bar));
    }
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || action->isSeparator() || action->text().isEmpty())
            continue;
        const QRect title = bar->actionGeometry(action);
        // A title with no geometry, one reaching outside the bar, or one narrower than its text is
        // cut.
        if (title.isEmpty() || !bar->rect().contains(title)
            || title.width() < TextWidth(bar, action->text()))
            faults << QStringLiteral("menu title \"%1\" is cut").arg(StripMnemonic(action->text()));
    }
}

void CheckToolBar(const QToolBar* bar, QStringList& faults)
{
    WholeWidgetShows(bar, faults);
    // The extension button shows only when the bar's widgets do not fit.
    for (const QToolButton* extension : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        // The extension button is recognised by the toolkit's object name, since a tool bar may
        // hold other tool buttons.
        if (extension->objectName() == QLatin1String("qt_toolbar_ext_button") && extension->isVisible())
            faults << QStringLiteral("%1 \"%2\" hides its buttons behind its extension button")
                          .arg(Describe(bar), bar->windowTitle());
    }
}

// Decides which colour test CheckColours applies: labels with non-blank text or a pixmap, buttons
// with text, an icon or an arrow, and tab bars with at least one tab.
bool ShowsTextOrIcon(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().trimmed().isEmpty() || !label->pixmap().isNull();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        const auto* toolButton = qobject_cast<const QToolButton*>(widget);
        return !button->text().trimmed().isEmpty() || !button->icon().isNull()
               || (toolButton && toolButton->arrowType() != Qt::NoArrow);
    }
    if (const auto* bar = qobject_cast<const QTabBar*>(widget))
        return bar->count() > 0;
    return false;
}

// The colour of at least 90 percent of an area's pixels (anti-aliased
// corners and edges make up the rest), or an invalid colour.
QColor DominantColour(const QImage& picture, const QRect& area)
{
    // The area is clipped to the picture first; an area wholly outside it gives an invalid colour.
    const QRect part = area & picture.rect();
    if (part.isEmpty())
        return QColor();
    QHash<QRgb, int> counts;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = part.left(); x <= part.right(); ++x)
            ++counts[line[x]];
    }
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        // At most one colour can reach 90 percent; e.g. a 10x10 area needs 90 pixels of one exact
        // colour.
        if (count.value() * 10 >= part.width() * part.height() * 9)
            return QColor::fromRgb(count.key());
    }
    return QColor();
}

// The one colour of an area of the picture, or an invalid colour when it has more.
QColor OneColour(const QImage& picture, const QRect& area)
{
    const QRect part = area & picture.rect();
    if (part.isEmpty())
        return QColor();
    // Every pixel must equal the top-left one exactly; a single different pixel makes the result
    // invalid.
    const QRgb first = picture.pixel(part.topLeft());
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = part.left(); x <= part.right(); ++x) {
            if (line[x] != first)
                return QColor();
        }
    }
    return QColor::fromRgb(first);
}

void CheckColours(const QWidget* widget, const QImage& picture, const QPoint& origin, qreal ratio,
                  QStringList& faults)
{
    bool scrolled = false;
    const QRect shown = GlobalRect(widget) & ShowingArea(widget, &scrolled);
    // Widgets showing less than 8 pixels either way are too small for this check.
    if (shown.width() < 8 || shown.height() < 8)
        return;
    // Inside the frame a style draws around the widget.
    const QRect inner = shown.adjusted(2, 2, -2, -2);
    // Maps global coordinates to picture pixels. For example, an inner rectangle at (110,60) of
    // 40x20, with origin (100,50) and ratio 2, becomes (20,20) of 80x40.
    const QRect area((inner.topLeft() - origin) * ratio, inner.size() * ratio);
    if (ShowsTextOrIcon(widget)) {
        // A widget that should show text or an icon but is one single colour inside has lost its
        // contents.
        const QColor colour = OneColour(picture, area);
        if (colour.isValid())
            faults << QStringLiteral("%1 is one block of %2 where its text or icon belongs")
                          .arg(Describe(widget), colour.name());
        return;
    }
    const QColor colour = DominantColour(picture, area);
    if (!colour.isValid())
        return;
    // The widget's own palette may be what paints the block (a style sheet's
    // "transparent" is black without alpha): compare with its surroundings.
    const QWidget* parent = widget->parentWidget() ? widget->parentWidget() : widget;
    for (const QWidget* owner : {parent, static_cast<const QWidget*>(widget->window())}) {
        for (const QPalette::ColorRole role :
             {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button, QPalette::Highlight}) {
            // Shades of these (a group box's inside) are not blocks either.
            const QColor allowed = owner->palette().color(role);
            // Only opaque palette colours count, and a channel may differ by up to 24 from them.
            if (allowed.alpha() == 255 && std::abs(allowed.red() - colour.red()) <= 24
                && std::abs(allowed.green() - colour.green()) <= 24 && std::abs(allowed.blue() - colour.blue()) <= 24)
                return;
        }
    }
    faults << QStringLiteral("%1 is a block of %2, neither the colour of its window nor of its base")
                  .arg(Describe(widget), colour.name());
}

void CheckSiblings(const QWidget* parent, QStringList& faults)
{
    // Collects only visible, non-empty children that are not windows; their geometries share the
    // parent's coordinates, so they can be intersected directly.
    QList<const QWidget*> shown;
    for (const QObject* object : parent->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (child && !child->isWindow() && child->isVisible() && !child->size().isEmpty())
            shown << child;
    }
    for (int first = 0; first < shown.size(); ++first) {
        for (int second = first + 1; second < shown.size(); ++second) {
            // Each pair is compared once. An overlap of 3x2 passes, while one of 3x3 is reported.
            const QRect common = shown.at(first)->geometry() & shown.at(second)->geometry();
            // Frames that share their outermost line, as tab bars and their
            // panes do, are not an overlap.
            if (common.width() > 2 && common.height() > 2)
                faults << QStringLiteral("%1 and %2 overlap by %3x%4 pixels")
                              .arg(Describe(shown.at(first)), Describe(shown.at(second)))
                              .arg(common.width())
                              .arg(common.height());
        }
    }
}

void CheckWidget(const QWidget* widget, const QImage& picture, const QPoint& origin, qreal ratio,
                 QStringList& faults)
{
    // The first matching type wins, so exactly one specific check runs per widget; a QLabel is
    // tested before buttons, and so on.
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        CheckLabel(label, faults);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        CheckButton(button, faults);
    else if (const auto* bar = qobject_cast<const QTabBar*>(widget))
        CheckTabBar(bar, faults);
    else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        CheckGroupBox(box, faults);
    else if (const auto* header = qobject_cast<const QHeaderView*>(widget))
        CheckHeader(header, faults);
    else if (const auto* menuBar = qobject_cast<const QMenuBar*>(widget))
        CheckMenuBar(menuBar, faults);
    else if (const auto* toolBar = qobject_cast<const QToolBar*>(widget))
        CheckToolBar(toolBar, faults);
    // Colours and sibling overlaps are checked for every widget, whatever its type.
    CheckColours(widget, picture, origin, ratio, faults);
    CheckSiblings(widget, faults);
    for (const QObject* object : widget->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        // Child windows such as dialogs are not descended into; they are checked only when they
        // are in the list of windows themselves.
        if (child && !child->isWindow() && child->isVisible())
            CheckWidget(child, picture, origin, ratio, faults);
    }
}

struct Difference
{
    // After Compare, 2 marks a differing pixel already walked into a cluster; DifferencePicture
    // treats any non-zero value as a difference.
    QImage mask;         // one byte a pixel: 1 where the pictures differ
    int pixels = 0;      // how many differ
    int largest = 0;     // the pixels of the biggest cluster of touching ones
    QRect largestArea;   // where it is
};

// The two pictures must have the same size and RGB32 format; ReferenceFaults checks the size
// before calling.
Difference Compare(const QImage& shot, const QImage& reference)
{
    Difference found;
    found.mask = QImage(shot.size(), QImage::Format_Grayscale8);
    found.mask.fill(0);
    for (int y = 0; y < shot.height(); ++y) {
        const QRgb* ours = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        const QRgb* theirs = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        uchar* mark = found.mask.scanLine(y);
        for (int x = 0; x < shot.width(); ++x) {
            // A pixel's difference is its largest channel difference, ignoring alpha; e.g. colours
            // (10,20,30) and (15,29,31) differ by 9, more than the tolerance of 8.
            const int channel = std::max({std::abs(qRed(ours[x]) - qRed(theirs[x])),
                                          std::abs(qGreen(ours[x]) - qGreen(theirs[x])),
                                          std::abs(qBlue(ours[x]) - qBlue(theirs[x]))});
            if (channel > CHANNEL_TOLERANCE) {
                mark[x] = 1;
                ++found.pixels;
            }
        }
    }
    // The clusters, each walked once from its first pixel (marked 2 when seen).
    QImage& mask = found.mask;
    // An explicit list used as a stack replaces recursion, so a cluster as large as the picture
    // does not grow the call stack.
    QList<QPoint> pending;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (mask.constScanLine(y)[x] != 1)
                continue;
            int size = 0;
            QRect area(x, y, 1, 1);
            // A pixel is marked 2 when it is pushed, not when it is popped, so no pixel is pushed
            // twice and each cluster is walked once.
            mask.scanLine(y)[x] = 2;
            pending.append(QPoint(x, y));
            while (!pending.isEmpty()) {
                const QPoint point = pending.takeLast();
                ++size;
                area |= QRect(point, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy) {
                    // All eight neighbours count, so (5,5) and (6,6) join one cluster of 2.
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint next(point.x() + dx, point.y() + dy);
                        if (mask.rect().contains(next) && mask.constScanLine(next.y())[next.x()] == 1) {
                            mask.scanLine(next.y())[next.x()] = 2;
                            pending.append(next);
                        }
                    }
                }
            }
            // Strictly greater, so among clusters of equal size the first found in row order is
            // kept.
            if (size > found.largest) {
                found.largest = size;
                found.largestArea = area;
            }
        }
    }
    return found;
}

// The picture faded, the differing pixels red and the biggest cluster framed.
QImage DifferencePicture(const QImage& shot, const Difference& found)
{
    QImage difference = shot.copy();
    {
        QPainter fade(&difference);
        // A white fill at alpha 190 over the copy fades it, so the red pixels stand out.
        fade.fillRect(difference.rect(), QColor(255, 255, 255, 190));
    }
    for (int y = 0; y < found.mask.height(); ++y) {
        for (int x = 0; x < found.mask.width(); ++x) {
            if (found.mask.constScanLine(y)[x] != 0)
                difference.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    QPainter frame(&difference);
    frame.setPen(QColor(0, 0, 255));
    // Drawn a few pixels clear of the cluster, so the frame covers none of its red pixels.
    frame.drawRect(found.largestArea.adjusted(-3, -3, 2, 2));
    return difference;
}

QString ReferenceDirectory()
{
    // The check's own tests compare with references of their own.
    const QString chosen = qEnvironmentVariable("QUILLON_REFERENCE_PICTURE_DIR");
    // An empty or unset variable falls back to the directory built into the test.
    return chosen.isEmpty() ? QStringLiteral(QUILLON_REFERENCE_PICTURE_DIR) : chosen;
}

int Report(const QString& fileName, const QStringList& faults)
{
    // Each fault is prefixed with the picture's file name, without its directory.
    for (const QString& fault : faults)
        std::fprintf(stderr, "%s: %s\n", qPrintable(QFileInfo(fileName).fileName()), qPrintable(fault));
    return faults.isEmpty() ? 0 : 1;
}

} // namespace

void PinPictureLook()
{
    // These are application-wide settings, so they must be set before the pictured windows are
    // drawn for the references to match.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    font.setHintingPreference(QFont::PreferFullHinting);
    QApplication::setFont(font);
}

QStringList GeometryFaults(const QList<QWidget*>& windows, const QImage& picture, const QPoint& origin)
{
    QStringList faults;
    const qreal ratio = picture.devicePixelRatio();
    // Converted to RGB32 so that scan lines can be read as QRgb values.
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    for (const QWidget* window : windows) {
        // A window that is not visible is reported once and its widgets are not checked.
        if (!window->isVisible()) {
            faults << QStringLiteral("%1 is not shown").arg(Describe(window));
            continue;
        }
        CheckWidget(window, pixels, origin, ratio, faults);
    }
    // Identical lines, such as the same fault found along two paths, are reported once.
    faults.removeDuplicates();
    return faults;
}

QStringList ReferenceFaults(const QImage& picture, const QString& name, const QString& outputPath)
{
    QStringList faults;
    const QImage shot = picture.convertToFormat(QImage::Format_RGB32);
    // The new picture is always written first, so it can be inspected or taken as a reference when
    // the check fails.
    if (!shot.save(outputPath, "PNG"))
        faults << QStringLiteral("cannot write %1").arg(outputPath);
    const QString referencePath = QDir(ReferenceDirectory()).filePath(name + QStringLiteral(".png"));
    // With the variable set to 1, the picture becomes the reference and no comparison runs.
    if (qEnvironmentVariableIntValue("QUILLON_WRITE_REFERENCE_PICTURES") == 1) {
        // Regenerating on purpose: a person looks at the new references before committing them.
        QDir().mkpath(ReferenceDirectory());
        if (!shot.save(referencePath, "PNG"))
            faults << QStringLiteral("cannot write the reference %1").arg(referencePath);
        else
            std::fprintf(stderr, "wrote the reference %s\n", qPrintable(referencePath));
        return faults;
    }
    QImage reference;
    if (!reference.load(referencePath)) {
        faults << QStringLiteral("no reference picture %1; the new picture is %2").arg(referencePath, outputPath);
        return faults;
    }
    reference = reference.convertToFormat(QImage::Format_RGB32);
    // Pictures of different sizes are not compared pixel by pixel.
    if (reference.size() != shot.size()) {
        faults << QStringLiteral("the picture is %1x%2, its reference %3x%4; the new picture is %5")
                      .arg(shot.width())
                      .arg(shot.height())
                      .arg(reference.width())
                      .arg(reference.height())
                      .arg(outputPath);
        return faults;
    }
    const Difference found = Compare(shot, reference);
    if (found.pixels > COUNT_TOLERANCE || found.largest > CLUSTER_TOLERANCE) {
        QString differencePath = outputPath;
        // Only a trailing ".png" is removed: "out/main.png" gives "out/main-difference.png", and
        // "out/main" gives "out/main-difference.png".
        differencePath.replace(QRegularExpression(QStringLiteral("\\.png$")), QString());
        differencePath += QStringLiteral("-difference.png");
        DifferencePicture(shot, found).save(differencePath, "PNG");
        faults << QStringLiteral("%1 pixels differ from the reference %2, %3 of them together at (%4,%5) %6x%7"
                                 " (at most %8 may differ, at most %9 together); see %10 and %11")
                      .arg(found.pixels)
                      .arg(referencePath)
                      .arg(found.largest)
                      .arg(found.largestArea.x())
                      .arg(found.largestArea.y())
                      .arg(found.largestArea.width())
                      .arg(found.largestArea.height())
                      .arg(COUNT_TOLERANCE)
                      .arg(CLUSTER_TOLERANCE)
                      .arg(outputPath, differencePath);
    }
    return faults;
}

// Runs what is still pending before a picture: posted layouts and the
// zero-delay timers with which item views lay out their rows and editors.
void Settle()
{
    // Each pass handles what the previous pass posted, down to five levels of posted events and
    // zero-delay timers.
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
}

QStringList OpeningSizeFaults(const QList<QWidget*>& windows)
{
    QStringList faults;
    for (QWidget* window : windows) {
        auto* main = qobject_cast<QMainWindow*>(window);
        // Only visible main windows with a set minimum size are shrunk.
        if (main == nullptr || !main->isVisible() || main->minimumSize().isEmpty())
            continue;
        // A window opens at its minimum size: every tool bar action must show
        // there too, whatever size the picture was taken at.
        const QSize taken = main->size();
        main->resize(main->minimumSize());
        Settle();
        for (const QToolBar* bar : main->findChildren<QToolBar*>()) {
            if (!bar->isVisible())
                continue;
            QStringList barFaults;
            CheckToolBar(bar, barFaults);
            // Each fault is prefixed with the size actually reached, which layouts may keep above
            // the minimum.
            for (const QString& fault : barFaults)
                faults << QStringLiteral("at %1 x %2: %3")
                              .arg(main->width())
                              .arg(main->height())
                              .arg(fault);
        }
        // The taken size is restored and settled, so whatever runs next sees the windows as they
        // were before.
        main->resize(taken);
        Settle();
    }
    return faults;
}

// With no active window, every window draws with its inactive colours whatever the window manager
// has focused, so pictures do not depend on focus.
void DrawAsInactive()
{
    // QApplication::setActiveWindow is the one road to no active window.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(nullptr);
    QT_WARNING_POP
}

int CheckWindowPicture(QWidget* window, const QString& fileName)
{
    Settle();
    DrawAsInactive();
    // grab renders the window itself, so pixel (0,0) is the window's top-left, which is why that
    // point in global coordinates is the origin.
    const QImage picture = window->grab().toImage();
    // Only this window's widgets are checked, not other windows that are open.
    return CheckScreenPicture({window}, picture, window->mapToGlobal(QPoint(0, 0)), fileName);
}

QList<QWidget*> ShownWindows()
{
    QList<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown << window;
    }
    return shown;
}

QImage ScreenPicture(const QRect& area)
{
    Settle();
    // Painted now and grabbed afterwards on the same connection, so the
    // picture shows what every window (a tool tip too) has drawn.
    for (QWidget* window : ShownWindows()) {
        if (!QTest::qWaitForWindowExposed(window))
            std::fprintf(stderr, "%s is not exposed\n", qPrintable(Describe(window)));
        // repaint paints at once rather than on a later event.
        window->repaint();
    }
    // sync makes the display server process the painting before the root window is grabbed.
    QGuiApplication::sync();
    // Window id 0 grabs from the whole screen, so tool tips and other windows inside `area` show
    // too; its top-left is the origin to pass to CheckScreenPicture.
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
}

int CheckScreenPicture(const QList<QWidget*>& windows, const QImage& picture, const QPoint& origin,
                       const QString& fileName)
{
    if (picture.isNull())
        return Report(fileName, {QStringLiteral("no picture was taken")});
    QStringList faults = GeometryFaults(windows, picture, origin);
    // The reference is named by the complete base name of the file, e.g. "shots/main.window.png"
    // is compared with "main.window.png" in the reference directory.
    faults << ReferenceFaults(picture, QFileInfo(fileName).completeBaseName(), fileName);
    // Runs after the picture and the reference check, because it resizes the windows.
    faults << OpeningSizeFaults(windows);
    return Report(fileName, faults);
}

} // namespace testing_support
