#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class UiElement;
}

// The editor's list rows as their templates make them. A card row holds "Name", the five
// colour toggles and "Num" directly; a hyperdimension row holds the face slots "Face1" to
// "Face3" (each with "Name" and the toggles) and its count at "Face1/Num". The kind is told
// by those children, so anything else in the list is neither.
class DeckRow {
public:
    enum class Kind { Card, Hyperdimension, Other };

    DeckRow() = delete;

    static constexpr int FaceSlots = 3;
    static const QStringList& ToggleNames(); // "ToggleW" ... "ToggleG", bit 0 to bit 4

    static Kind KindOf(platform::UiElement& row);
    // A row that is still in the list: one whose removal is queued is already gone.
    static bool IsLive(const platform::UiElement& row);
    // "Face1" ... "Face3" of a hyperdimension row; nullptr when missing.
    static platform::UiElement* Face(platform::UiElement& row, int number);

    // Of a card row or a face slot: its "Name" text and its colour mask.
    static QString Name(platform::UiElement& slot);
    static void SetName(platform::UiElement& slot, const QString& name);
    static int ColorMask(platform::UiElement& slot);
    static void SetColorMask(platform::UiElement& slot, int mask);
    // The count text of a row of either kind.
    static QString Count(platform::UiElement& row);
    static void SetCount(platform::UiElement& row, const QString& count);

private:
    static QString CountPath(platform::UiElement& row);
    static QString FieldText(platform::UiElement& parent, const QString& path);
    static void SetFieldText(platform::UiElement& parent, const QString& path, const QString& text);
};
