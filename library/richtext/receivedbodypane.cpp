/*
 * Defaults for what only a window does: each text is empty, and holding, releasing, keeping prints
 * and telling that a tried body is shown do nothing.
 */
#include "receivedbodypane.h"

ReceivedBodyPane::~ReceivedBodyPane() = default;

QString ReceivedBodyPane::textWhileTried() const
{
    return QString();
}

QString ReceivedBodyPane::tryNotice() const
{
    return QString();
}

void ReceivedBodyPane::setTryNoticeShown(bool)
{
}

QString ReceivedBodyPane::plainTextClosingLine() const
{
    return QString();
}

void ReceivedBodyPane::keepBodyForPrints(const QString&, const CopyReader&)
{
}

void ReceivedBodyPane::holdWhileTried()
{
}

void ReceivedBodyPane::releaseAfterTry()
{
}

void ReceivedBodyPane::triedBodyShown(bool)
{
}
