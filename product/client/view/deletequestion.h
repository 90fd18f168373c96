#ifndef QUILLON_CLIENT_VIEW_DELETEQUESTION_H
#define QUILLON_CLIENT_VIEW_DELETEQUESTION_H

#include <string>

#include <QIcon>
#include <QString>

class QWidget;

// Asks before a record is deleted: `text` with the record's `name` below it,
// both as plain text (a name is never markup), OK or Cancel, Cancel the
// default. True for OK.
bool AskDelete(QWidget* parent, const QString& title, const QIcon& icon, const QString& text,
               const std::string& name, int minimumWidth = 0);

#endif
