#ifndef QUILLON_TEST_GUI_GUIBASECATALOGUE_H
#define QUILLON_TEST_GUI_GUIBASECATALOGUE_H

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace guibase_testing {

// Installs the program's built-in English catalogue, as start-up does. It
// lives until the application object goes.
inline bool InstallEnglishCatalogue()
{
    auto* catalogue = new QTranslator(QCoreApplication::instance());
    const bool loaded = catalogue->load(QStringLiteral(":build/client_en.qm"));
    QCoreApplication::installTranslator(catalogue);
    return loaded;
}

} // namespace guibase_testing

#endif
