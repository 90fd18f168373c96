#ifndef QUILLON_GUI_COLUMNWIDTHDELEGATE_H
#define QUILLON_GUI_COLUMNWIDTHDELEGATE_H

#include <QStyledItemDelegate>

class QAbstractItemModel;
class QModelIndex;
class QObject;
class QStyleOptionViewItem;
class QWidget;

// Edits a column width of the insert-table dialog with a spin box bounded to
// 20 to 1000 pixels; the width is the item's text.
class ColumnWidthDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ColumnWidthDelegate(QObject* parent = nullptr);
    ~ColumnWidthDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private slots:
    void commitAndCloseEditor();
};

#endif
