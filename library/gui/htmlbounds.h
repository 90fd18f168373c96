#ifndef QUILLON_GUI_HTMLBOUNDS_H
#define QUILLON_GUI_HTMLBOUNDS_H

#include <QString>

// Bounds HTML received from the server or another user before the toolkit
// lays it out: the toolkit's table layout grows exponentially with nesting,
// and huge numbers in attributes or style sheets make it run for ever.
// Tables nested too deep, tables beyond the layout budget and elements nested
// too deep become their text; numbers in sizing attributes and in style
// sheets are clamped; broken markup is written out as libxml2 read it, so
// that the toolkit lays out what was bounded; an oversized body, or one whose
// tables the toolkit still reads beyond the bounds, is shown as plain text.
// Well-formed HTML within the bounds is returned unchanged.
class HtmlBounds
{
public:
    static constexpr int MAX_TABLE_DEPTH = 4;
    // The toolkit's table layout time grows with the tables' content, about
    // doubling with each level of nesting, and with the number of tables.
    // The budget counts each character and, as 64 characters, each text run,
    // and as 128 each cell, doubled for each table around it; two million is
    // about half a second of layout.
    static constexpr long long MAX_TABLE_COST = 2000000;
    static constexpr int MAX_TABLES = 1000;
    static constexpr int MAX_ELEMENT_DEPTH = 128;
    static constexpr int MAX_PIXELS = 10000;
    static constexpr int MAX_PERCENT = 100;
    static constexpr int MAX_SPACING = 100;
    static constexpr int MAX_SPAN = 100;
    static constexpr int MAX_STYLE_NUMBER = 10000;
    // In UTF-16 code units; a chain of the largest bodies stays well below.
    static constexpr int MAX_LENGTH = 16 * 1024 * 1024;

    static QString apply(const QString& html);
};

#endif
