#pragma once

#include "journal/table_state.h"

class CardRegistry;

// Reads the running play table into a TableState. Cards seen for the first time get their
// numbers; a number whose card is no longer anywhere on the table lets go of it.
class StateCapture {
public:
    static TableState Capture(CardRegistry& registry);
};
