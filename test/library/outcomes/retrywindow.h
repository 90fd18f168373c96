#ifndef QUILLON_TEST_RETRYWINDOW_H
#define QUILLON_TEST_RETRYWINDOW_H

#include <QObject>
#include <QStatusBar>
#include <QString>

#include "changeretry.h"
#include "failurenotice.h"

// A window as the store of held changes sees it: the object its look-ups go
// with, and its notice.
struct RetryWindow
{
    QObject owner;
    QStatusBar bar;
    FailureNotice notice{&bar};
    ChangeRetry retry{&owner, &notice};

    QString said() const { return notice.isShown() ? notice.text() : QString(); }
};

#endif
