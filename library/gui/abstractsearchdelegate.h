#ifndef QUILLON_GUI_ABSTRACTSEARCHDELEGATE_H
#define QUILLON_GUI_ABSTRACTSEARCHDELEGATE_H

#include <QStyledItemDelegate>

class QAbstractItemModel;
class QModelIndex;
class QObject;
class QStyleOptionViewItem;
class QWidget;

// Moves the four values of a search criteria row between the table's model
// and the row's editor (an AbstractSearchEditor). A concrete delegate creates
// its concrete editor and forwards the editor's commitData to its own.
class AbstractSearchDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit AbstractSearchDelegate(QObject* parent);
    ~AbstractSearchDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override = 0;
    // Loads a row only when it holds all four values.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    // The editor whose values are being written into its row.
    mutable QWidget* m_committingEditor;
};

#endif
