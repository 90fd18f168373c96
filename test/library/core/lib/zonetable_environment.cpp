#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <gtest/gtest.h>

#include "timezonedatabase.h"

namespace {

// Every test of this program sees the generated table, as the client does
// after start-up.
class ZoneTableEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        TimeZoneDatabase* database = ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance();
        database->loadFromFile(QUILLON_ZONE_TABLE_FILE);
        ASSERT_FALSE(database->getTimeZoneDatabase().region_list().empty()) << QUILLON_ZONE_TABLE_FILE;
    }
};

const ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new ZoneTableEnvironment);

} // namespace
