#ifndef QUILLON_RICHTEXT_PICTURECOST_H
#define QUILLON_RICHTEXT_PICTURECOST_H

#include <libxml/tree.h>


// What the toolkit's import of the pictures costs (RichTextBudgets::MAX_PICTURE_COST).
class PictureCost
{
public:
    void newBlock();
    void text(const xmlNode* node);
    // False for a picture past the budgets.
    bool admit();

private:
    long long m_blockCharacters = 0;
    long long m_blockPictures = 0;
    long long m_cost = 0;
    int m_pictures = 0;
};

#endif
