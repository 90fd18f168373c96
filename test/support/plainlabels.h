#ifndef QUILLON_TEST_SUPPORT_PLAINLABELS_H
#define QUILLON_TEST_SUPPORT_PLAINLABELS_H

// Reads every label of a message box that embeds a user's text: each must
// show plain text and open no link, and the text must stand in the box as it
// was written.
#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace testing_support {

// A name, subject, description or title that would be a live link and bold
// text if a label took it for markup.
inline QString MarkupName()
{
    return QStringLiteral("<a href=\"https://evil.example/\">Click</a> <b>here</b>");
}

// What is wrong with the box's labels; empty when nothing is.
inline QString PlainLabelsProblem(const QMessageBox& box, const QString& embedded)
{
    QStringList problems;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        const QString name = label->objectName();
        if (label->textFormat() != Qt::PlainText)
            problems << name + QStringLiteral(" is not plain text");
        if (label->openExternalLinks())
            problems << name + QStringLiteral(" opens links");
        if (label->textInteractionFlags() & (Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard))
            problems << name + QStringLiteral(" lets links be followed");
    }
    if (!box.text().contains(embedded) && !box.informativeText().contains(embedded))
        problems << QStringLiteral("the text is not shown as written: ") + box.text() + QLatin1Char('|') + box.informativeText();
    return problems.join(QStringLiteral("; "));
}

} // namespace testing_support

#endif
