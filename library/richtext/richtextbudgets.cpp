/*
 * Estimates for the height budget: each character is taken as 0.6 of the font's pixels wide.
 */
#include "richtextbudgets.h"

#include <algorithm>
#include <cmath>
#include <string>

double RichTextBudgets::estimatedTextWidth(double characters, double fontPixels)
{
    return characters * 0.6 * fontPixels;
}

double RichTextBudgets::estimatedBlockHeight(double fontPixels, double textWidth, double indent)
{
    // The line is at least 100 px whatever the indent: 960 px of text at a 400 px width with no
    // indent takes ceil(2.4) = 3 lines, or 60 px at 16 px.
    const double line = std::max(100.0, ESTIMATE_WIDTH - indent);
    return std::max(1.0, std::ceil(textWidth / line)) * 1.25 * fontPixels;
}
