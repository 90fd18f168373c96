#ifndef QUILLON_RICHTEXT_BODYTRY_H
#define QUILLON_RICHTEXT_BODYTRY_H

#include <QObject>

// A try of a received body that is running. Deleting it ends the try: its
// verdict is then never given.
class BodyTry : public QObject
{
    Q_OBJECT

public:
    explicit BodyTry(QObject* parent = nullptr);
    ~BodyTry() override;
};

#endif
