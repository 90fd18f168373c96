#ifndef QUILLON_RICHTEXT_INPLACEBODYTRYROAD_H
#define QUILLON_RICHTEXT_INPLACEBODYTRYROAD_H

#include "bodytryroad.h"

// Takes every body for safe at once, so that the pane lays it out where it
// stands: the road of the program that does the tries, where the process is
// the try.
class InPlaceBodyTryRoad : public BodyTryRoad
{
public:
    std::unique_ptr<BodyTry> start(const Request& request, const Done& done) const override;
};

#endif
