#ifndef QUILLON_TEST_KEYWIZARD_ONEREGION_H
#define QUILLON_TEST_KEYWIZARD_ONEREGION_H

#include <QTemporaryFile>

// Loads a time-zone table of one region, "Europe/Paris", for the active hours
// page to offer; the table lives as long as the object.
class OneRegion
{
public:
    OneRegion();
    bool loaded() const { return m_loaded; }

private:
    QTemporaryFile m_file;
    bool m_loaded = false;
};

#endif
