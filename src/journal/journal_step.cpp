/*
 * Estimates the memory one step holds, with text counted at two bytes a character, as QString
 * stores UTF-16.
 */
#include "journal/journal_step.h"

qsizetype JournalStep::bytes() const {
    qsizetype total = sizeof(JournalStep) + text.size() * 2 + framed.size() + tableBefore.size() +
                      tableAfter.size() + viewBefore.size() + viewAfter.size();
    for (const CardChange& change : cards)
        total += sizeof(CardChange) + change.before.size() + change.after.size();
    return total;
}
