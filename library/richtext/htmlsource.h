#ifndef QUILLON_RICHTEXT_HTMLSOURCE_H
#define QUILLON_RICHTEXT_HTMLSOURCE_H

#include <QString>
#include <QStringView>


// A body's source before the parser reads it: cut at the byte and block
// budgets, and its style sheets and scripts closed as the toolkit reads them.
namespace htmlsource {

qsizetype BlockBudgetEnd(QStringView source);
QString WithRawTextClosed(const QString& source);
qsizetype CharactersWithin(QStringView text, long long bytes);

} // namespace htmlsource

#endif
