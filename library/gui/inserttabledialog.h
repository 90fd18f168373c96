#ifndef QUILLON_GUI_INSERTTABLEDIALOG_H
#define QUILLON_GUI_INSERTTABLEDIALOG_H

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QWidget;

// Asks for the shape of a new table: alignment, cell padding and spacing,
// rows, columns and a width in pixels for each column.
class InsertTableDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InsertTableDialog(QWidget* parent = nullptr);
    ~InsertTableDialog() override;

    QComboBox* getAlignmentComboBox() const;
    QSpinBox* getCellPaddingSpinBox() const;
    QSpinBox* getCellSpacingSpinBox() const;
    QSpinBox* getRowsSpinBox() const;
    QSpinBox* getColumnsSpinBox() const;
    QListWidget* getColumnsListWidget() const;

public slots:
    // One width per column: widths already entered stay, new columns get 100.
    void columnsSpinBoxValueChanged(int value);

private:
    void appendColumnWidth();

    QComboBox* m_alignmentComboBox;
    QSpinBox* m_cellPaddingSpinBox;
    QSpinBox* m_cellSpacingSpinBox;
    QSpinBox* m_rowsSpinBox;
    QSpinBox* m_columnsSpinBox;
    QListWidget* m_columnsListWidget;
    QPushButton* m_okPushButton;
    QPushButton* m_cancelPushButton;
};

#endif
