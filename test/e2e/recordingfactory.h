#ifndef QUILLON_TEST_E2E_RECORDINGFACTORY_H
#define QUILLON_TEST_E2E_RECORDINGFACTORY_H

#include <vector>

#include "abstractviewwindow.h"
#include "message3.pb.h"

namespace e2e {

// A message window factory (editor or reader) that records each message it is
// asked to open and opens no window: the test sees what the browser opened.
template <class Factory>
class RecordingFactory : public Factory
{
public:
    AbstractViewWindow* create(const kvis::data::Message& message) const override
    {
        opened.push_back(message);
        return nullptr;
    }
    mutable std::vector<kvis::data::Message> opened;
};

} // namespace e2e

#endif
