/*
 * Writes a one-row time-zone table for Europe/Paris into a temporary file, loads it into the
 * process-wide TimeZoneDatabase singleton and makes that zone the default, so loaded() reports
 * whether setting the default succeeded.
 */
#include "oneregion.h"

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "timezonedatabase.h"

OneRegion::OneRegion()
{
    // If the temporary file cannot be opened, nothing is loaded and loaded() stays false.
    if (!m_file.open())
        return;
    m_file.write("\"ID\",\"STD ABBR\",\"STD NAME\",\"DST ABBR\",\"DST NAME\",\"GMT offset\","
                 "\"DST adjustment\",\"DST Start Date rule\",\"Start time\",\"DST End date rule\","
                 "\"End time\"\n"
                 "\"Europe/Paris\",\"CET\",\"CET\",\"CEST\",\"CEST\",\"+01:00:00\",\"+01:00:00\","
                 "\"-1;0;3\",\"+02:00:00\",\"-1;0;10\",\"+03:00:00\"\n");
    m_file.close();
    auto* zones = ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance();
    zones->loadFromFile(m_file.fileName().toStdString());
    m_loaded = zones->setDefaultTimeZone("Europe/Paris");
}
