#ifndef QUILLON_CLIENT_WIZARD_REVISIONHISTORYLISTWIDGET_H
#define QUILLON_CLIENT_WIZARD_REVISIONHISTORYLISTWIDGET_H

#include <QListWidget>

// The revisions of a document, one line each, that hands the one selected
// line out as two properties: its local time text and its start exactly as
// the server sent it (both empty unless exactly one line is selected).
class RevisionHistoryListWidget : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(QString revisionDateTime READ revisionDateTime)
    Q_PROPERTY(QString revisionSysStart READ revisionSysStart)

public:
    explicit RevisionHistoryListWidget(QWidget* parent);
    ~RevisionHistoryListWidget() override;

    QString revisionDateTime() const;
    QString revisionSysStart() const;
};

#endif
