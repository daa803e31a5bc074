/*
 * Passes each flag to its own cover, independently of the other.
 */
#include "cards/table_selection.h"

void TableSelection::SetCover(bool move, bool other) {
    moveCover.SetActive(move);
    otherCover.SetActive(other);
}
