#ifndef QUILLON_TEST_SUPPORT_MOUSESELECTIONROADS_H
#define QUILLON_TEST_SUPPORT_MOUSESELECTIONROADS_H

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace testing_support {

// The ways a user selects text with the mouse, by the names that
// SelectByMouse takes.
inline QStringList MouseSelectionRoads()
{
    return {QStringLiteral("drag"), QStringLiteral("double click"), QStringLiteral("shift click")};
}

// Selects on `viewport` by the mouse road `road` from `from` to `to` (a
// double click selects the word at `word`). False for a road of another
// name.
inline bool SelectByMouse(QWidget* viewport, const QString& road, const QPoint& from, const QPoint& to,
                          const QPoint& word)
{
    if (road == QStringLiteral("drag")) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    } else if (road == QStringLiteral("double click")) {
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, word);
    } else if (road == QStringLiteral("shift click")) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, from);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, to);
    } else {
        return false;
    }
    return true;
}

} // namespace testing_support

#endif
