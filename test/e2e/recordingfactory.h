#ifndef QUILLON_TEST_E2E_RECORDINGFACTORY_H
#define QUILLON_TEST_E2E_RECORDINGFACTORY_H

#include <vector>

#include "abstractviewwindow.h"

namespace e2e {

// A window factory that records each record it is asked to open and opens no
// window: the test sees what was opened.
template <class Factory, class Record>
class RecordingFactory : public Factory
{
public:
    AbstractViewWindow* create(const Record& record) const override
    {
        opened.push_back(record);
        return nullptr;
    }
    mutable std::vector<Record> opened;
};

} // namespace e2e

#endif
