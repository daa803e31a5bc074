#pragma once

#include "journal/table_state.h"

class CardRegistry;

// Sets the running play table to a TableState: the piles, units and layouts are made again,
// every card goes to its place and lies as it lay, and the selection, the card list and the
// dialogs' choices come back. Open dialogs and the special panel close, and the covers go
// down: a state is kept as a step left the table, and the steps start with them closed.
class StateRestore {
public:
    // Whether the state is one the table can take: every card in a place that exists, each
    // list without gaps, no empty pile. Known numbers are the registry's.
    static bool Check(const TableState& state, qsizetype known);
    // False, with the table untouched, for a state that fails the check.
    static bool Restore(const TableState& state, CardRegistry& registry);
};
