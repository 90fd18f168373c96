#ifndef QUILLON_TEST_E2E_RECORDINGFACTORY_H
#define QUILLON_TEST_E2E_RECORDINGFACTORY_H

#include <vector>

#include "abstractviewwindow.h"
#include "message3.pb.h"

namespace e2e {

// A window factory (a message editor or reader, a document editor) that
// records each record it is asked to open and opens no window: the test sees
// what was opened.
template <class Factory, class Record = kvis::data::Message>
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
