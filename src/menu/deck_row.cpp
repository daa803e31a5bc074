/*
 * Reads and writes the parts of an editor row by the names of its children, keeping no state of
 * its own. KindOf decides where the count lies, and the name and colour calls work alike on a card
 * row or on one face slot. A part that is missing reads as empty or off, and writing to it does
 * nothing.
 */
#include "menu/deck_row.h"

#include "platform/input_field.h"
#include "platform/toggle.h"
#include "platform/ui_element.h"

using platform::UiElement;

const QStringList& DeckRow::ToggleNames() {
    // The position in this list is the bit number in a colour mask, so reordering the names would
    // change what existing masks mean.
    static const QStringList names{QStringLiteral("ToggleW"), QStringLiteral("ToggleU"),
                                   QStringLiteral("ToggleB"), QStringLiteral("ToggleR"),
                                   QStringLiteral("ToggleG")};
    return names;
}

DeckRow::Kind DeckRow::KindOf(UiElement& row) {
    // Tested before "Name", so a row in which both are found is a hyperdimension row.
    if (row.Find(QStringLiteral("Face1")))
        return Kind::Hyperdimension;
    if (row.Find(QStringLiteral("Name")))
        return Kind::Card;
    return Kind::Other;
}

bool DeckRow::IsLive(const UiElement& row) {
    return !row.destroyPending();
}

UiElement* DeckRow::Face(UiElement& row, int number) {
    return row.Find(QStringLiteral("Face%1").arg(number));
}

QString DeckRow::Name(UiElement& slot) {
    return FieldText(slot, QStringLiteral("Name"));
}

void DeckRow::SetName(UiElement& slot, const QString& name) {
    SetFieldText(slot, QStringLiteral("Name"), name);
}

int DeckRow::ColorMask(UiElement& slot) {
    int mask = 0;
    for (int bit = 0; bit < ToggleNames().size(); ++bit) {
        const UiElement* toggle = slot.Find(ToggleNames()[bit]);
        if (toggle && toggle->toggle() && toggle->toggle()->isOn())
            mask |= 1 << bit;
    }
    return mask;
}

void DeckRow::SetColorMask(UiElement& slot, int mask) {
    for (int bit = 0; bit < ToggleNames().size(); ++bit) {
        UiElement* toggle = slot.Find(ToggleNames()[bit]);
        // Toggles whose bit is clear are switched off, not left as they were: mask 10 leaves just
        // ToggleU and ToggleR on. Bits above 4 have no toggle and are ignored.
        if (toggle && toggle->toggle())
            toggle->toggle()->SetIsOn((mask >> bit & 1) != 0);
    }
}

QString DeckRow::Count(UiElement& row) {
    return FieldText(row, CountPath(row));
}

void DeckRow::SetCount(UiElement& row, const QString& count) {
    SetFieldText(row, CountPath(row), count);
}

QString DeckRow::CountPath(UiElement& row) {
    return KindOf(row) == Kind::Hyperdimension ? QStringLiteral("Face1/Num")
                                               : QStringLiteral("Num");
}

QString DeckRow::FieldText(UiElement& parent, const QString& path) {
    const UiElement* field = parent.Find(path);
    // An absent field and an empty one both give an empty string, so a caller cannot tell them
    // apart.
    return field && field->inputField() ? field->inputField()->text() : QString();
}

void DeckRow::SetFieldText(UiElement& parent, const QString& path, const QString& text) {
    UiElement* field = parent.Find(path);
    if (field && field->inputField())
        field->inputField()->SetText(text);
}
