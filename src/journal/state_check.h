#pragma once

#include "journal/card_record.h"
#include "journal/card_registry.h"
#include "journal/table_state.h"

#include <QList>

// A TableState read into its records and parts.
struct DecodedState {
    QList<CardRecord> records;
    TablePart table;
    ViewPart view;
};

// Whether a state is one the table can take, before anything of the table changes: every
// card in a place that exists, each list without gaps, no empty pile, units that can be made
// again, and a selection and card list of known cards.
class StateCheck {
public:
    static bool Decode(const TableState& state, DecodedState& decoded);
    // known: the card numbers there are. With the definitions, also each card's face and
    // whether its kind may lie where it lies.
    static bool Whole(const DecodedState& state, qsizetype known,
                      const QList<CardRegistry::Definition>* definitions);
};
