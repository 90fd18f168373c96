/*
 * Charges each picture the characters and pictures before it in its own block: newBlock resets the
 * block's counts, text adds the characters that are laid out, and admit charges or refuses.
 */
#include "picturecost.h"

#include "richtextbudgets.h"
#include "htmltree.h"

using htmltree::Characters;
using htmltree::IsElement;

void PictureCost::newBlock()
{
    m_blockCharacters = 0;
    m_blockPictures = 0;
}

void PictureCost::text(const xmlNode* node)
{
    // Style sheets and titles are not laid out.
    if (node->parent == nullptr || !(IsElement(node->parent, "style") || IsElement(node->parent, "title")))
        m_blockCharacters += Characters(node->content);
}

bool PictureCost::admit()
{
    // A picture after 100 characters and 2 pictures in its block costs 100 + 2 × PICTURE_WEIGHT,
    // added to the running total only when it is admitted.
    const long long added = m_blockCharacters + RichTextBudgets::PICTURE_WEIGHT * m_blockPictures;
    if (m_pictures >= RichTextBudgets::MAX_PICTURES || m_cost + added > RichTextBudgets::MAX_PICTURE_COST)
        return false;
    m_cost += added;
    ++m_pictures;
    ++m_blockPictures;
    return true;
}
