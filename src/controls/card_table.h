#pragma once

#include "platform/texture.h"
#include "platform/ui_ref.h"

#include <QCollator>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class Card;
class Zone;

namespace platform {
class Toggle;
class UiElement;
} // namespace platform

// The card list dialog: one row per card of one or more zones. The single-select list
// makes the picked row's card the target card; the multi-select list hands the ticked
// cards to a callback through UI::targetCardList.
class CardTable {
public:
    // One row of the list.
    class Content {
    public:
        // Makes the row under parent, as its last child. A single-select row joins
        // parent's toggle group; a multi-select row is ticked on its own.
        Content(platform::UiElement* parent, Card* card, const QString& displayName,
                std::shared_ptr<platform::Texture> texture, bool isMultiSelect);
        // The row made before, shown for another card exactly as a row made for it would be:
        // unticked, with the new picture, label and picks.
        Content(Content&& earlier, platform::UiElement* parent, Card* card,
                const QString& displayName, std::shared_ptr<platform::Texture> texture,
                bool isMultiSelect);

        platform::Toggle* Toggle() const;
        bool isOn() const;
        // Whether the row's elements are there, under parent, to be shown for another card.
        bool ReusableUnder(const platform::UiElement* parent) const;

        platform::UiRef icon;
        // The label, and the sort key.
        QString name;
        // The element at "Image/Toggle" that carries the row's toggle.
        platform::UiRef toggle;
        Card* card = nullptr;
        // Kept for the state dump; null when the row has no picture.
        std::shared_ptr<platform::Texture> texture;

    private:
        void Show(platform::UiElement* parent, bool isMultiSelect);

        // The elements at "Image" and "Image/Label".
        platform::UiRef image;
        platform::UiRef label;
    };

    using SelectAction = std::function<void()>;

    CardTable();

    // Hides the dialog and ends single-pick mode.
    void Close();
    void DisplayAll(Zone* zone);
    void DisplayAllMultiSelect(const QList<Zone*>& zones, SelectAction selectAction, Card* exclued);
    // One row per pile of the battle zone, except the pile of exclued and sealed piles.
    void DisplayCleatureMultiSelect(SelectAction selectAction, Card* exclued);
    // By label, locale-aware and case-sensitive; face-down rows first.
    void Sort();
    static QCollator Collator();

    // Shown only in the multi-select list.
    bool selectShown() const;

    // The dialog's root; the dialog is open while it is shown.
    platform::UiRef cardTable;
    // The rows of the last display, in their order on the screen.
    static inline QList<Content> contents;

private:
    void Open(bool multiSelect);
    // A display's rows take the places of the rows shown before, in their order; those left
    // over go once the display is done. Opening a long list again makes and takes down no
    // elements, and the mirror keeps its items.
    void StartRows(qsizetype expected);
    void FinishRows();
    void AddRow(Card* card, const QString& displayName, std::shared_ptr<platform::Texture> texture,
                bool isMultiSelect);
    std::shared_ptr<platform::Texture> ColorTexture(qint32 color);
    // Replaces whatever earlier displays bound to the Select button.
    void BindSelect(std::function<void()> action);

    platform::UiRef content;
    platform::UiRef selectButton;
    // The rows of the display before, while a display is made; the first reused ones
    // are spent.
    QList<Content> earlier;
    qsizetype reused = 0;
    // The colour pictures looked up during one display.
    QHash<qint32, std::shared_ptr<platform::Texture>> colorTextures;
};
