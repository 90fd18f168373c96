#ifndef QUILLON_TEST_SUPPORT_MESSAGEROWS_H
#define QUILLON_TEST_SUPPORT_MESSAGEROWS_H

#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace testing_support {

// The first message row of a message browser's list whose Subject cell reads
// `subject`, or null.
inline QTreeWidgetItem* RowBySubject(QTreeWidget* list, const QString& subject)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(2) == subject)
            return list->topLevelItem(i);
    }
    return nullptr;
}

} // namespace testing_support

#endif
