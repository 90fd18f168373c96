#ifndef QUILLON_CORE_LIB_LINGUIST_H
#define QUILLON_CORE_LIB_LINGUIST_H

#include <QObject>

// The translation context of the texts that many windows and dialogs share:
// Linguist::tr("Ok") looks "Ok" up in the catalogue context "Linguist" and
// yields the key itself when the catalogue has no text for it. Nothing
// creates an instance.
class Linguist : public QObject
{
    Q_OBJECT

public:
    Linguist();
    ~Linguist() override;
};

#endif
