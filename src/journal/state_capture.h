#pragma once

#include "journal/table_state.h"
#include "platform/ui_ref.h"

class CardRegistry;

// Reads the running play table into a TableState. Cards seen for the first time get their
// numbers; a number whose card is no longer anywhere on the table lets go of it.
class StateCapture {
public:
    TableState Capture(CardRegistry& registry);

private:
    // The card list's Select button, found once and again only once it is gone.
    platform::UiRef select_;
};
