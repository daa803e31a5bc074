/*
 * Fills the card list dialog and turns the rows picked in it into the table's selection. A display
 * opens the dialog, calls StartRows to set the former rows aside, AddRow for each card or pile
 * listed, and FinishRows to destroy the rows left over. Single picks write the target card as soon
 * as a row's toggle turns on. Multiple picks wait for the Select button, whose action reads the
 * shared static contents at the moment of the press; BindSelect puts in a new action at each
 * multi-select display.
 */
#include "controls/card_table.h"

#include "battle/battle.h"
#include "battle/creature.h"
#include "cards/card.h"
#include "cards/function_instance.h"
#include "cards/resource_manager.h"
#include "cards/table_selection.h"
#include "cards/table_step.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "platform/toggle_group.h"
#include "platform/ui_element.h"
#include "zones/shield.h"

#include <QCollator>
#include <algorithm>
#include <vector>

using platform::Engine;
using platform::UiElement;
using platform::UiRef;

namespace {

// Does nothing when the path leads to no element or to one without a button.
void OnClick(const char* path, std::function<void()> action) {
    UiElement* element = Engine::Get().ui().Find(QString::fromLatin1(path));
    if (element && element->button())
        element->button()->onClick.AddListener(std::move(action));
}

// A card in a pile lies face down when flipped; a shield card unless flipped.
// Whether a card is listed face down: a creature's flipped card, a shield's unflipped one.
// The kind of zone is told once for a run of cards of one zone, not twice for each of a
// thousand cards.
class ShownFaceDown {
public:
    bool operator()(const Card& card) {
        // The casts run only when the zone differs from the last card's. The start state pairs a
        // null zone with Other, so a card without a zone needs no cast and counts as face up.
        if (card.current != zone_) {
            zone_ = card.current;
            kind_ = dynamic_cast<const Creature*>(zone_) ? Kind::Creature
                    : dynamic_cast<const Shield*>(zone_) ? Kind::Shield
                                                         : Kind::Other;
        }
        if (kind_ == Kind::Creature)
            return card.isFlipped;
        if (kind_ == Kind::Shield)
            return !card.isFlipped;
        return false;
    }

private:
    enum class Kind { Other, Creature, Shield };
    const Zone* zone_ = nullptr;
    Kind kind_ = Kind::Other;
};

std::shared_ptr<platform::Texture> CardBack() {
    return Engine::Get().resources().LoadTexture(QStringLiteral("Texture/cardBack"));
}

} // namespace

// Without the template or a parent the references stay empty, and the row still keeps its card,
// name and texture.
CardTable::Content::Content(UiElement* parent, Card* card, const QString& displayName,
                            std::shared_ptr<platform::Texture> texture, bool isMultiSelect)
    : name(displayName), card(card), texture(std::move(texture)) {
    const platform::UiTemplate* prefab =
        Engine::Get().resources().LoadUiTemplate(QStringLiteral("Prefab/cardIcon"));
    if (prefab && parent) {
        UiElement* row = prefab->Instantiate(Engine::Get().ui(), parent);
        icon = row->ref();
        row->SetAsLastSibling();
        if (UiElement* element = row->Find(QStringLiteral("Image")))
            image = element->ref();
        // Stored only when the element carries a text, because Show uses that text without
        // checking for it.
        if (UiElement* element = row->Find(QStringLiteral("Image/Label"));
            element && element->text())
            label = element->ref();
        if (UiElement* element = row->Find(QStringLiteral("Image/Toggle"));
            element && element->toggle())
            toggle = element->ref();
    }
    Show(parent, isMultiSelect);
}

// Takes over the earlier row's elements but none of its name, card or texture.
CardTable::Content::Content(Content&& earlier, UiElement* parent, Card* card,
                            const QString& displayName, std::shared_ptr<platform::Texture> texture,
                            bool isMultiSelect)
    : icon(std::move(earlier.icon)), name(displayName), toggle(std::move(earlier.toggle)),
      card(card), texture(std::move(texture)), image(std::move(earlier.image)),
      label(std::move(earlier.label)) {
    if (platform::Toggle* rowToggle = Toggle()) {
        // The listeners go before the toggle is reset, so none of the earlier card's picks hears
        // the change or answers for this row later.
        rowToggle->onValueChanged.RemoveAllListeners();
        rowToggle->SetIsOn(false);
    }
    // A click listener left from a multi-select list would flip the toggle along with the new one,
    // and one click would tick and untick the row.
    if (UiElement* element = image.get(); element && element->button())
        element->button()->onClick.RemoveAllListeners();
    Show(parent, isMultiSelect);
}

// A row already marked for destruction still resolves, so that is asked separately; taking it over
// would lose the new card's row when the element goes.
bool CardTable::Content::ReusableUnder(const UiElement* parent) const {
    const UiElement* row = icon.get();
    return row && row->parent() == parent && !row->destroyPending();
}

// Opening the list takes the frame off the target card, as a touch elsewhere would.
void CardTable::Content::Show(UiElement* parent, bool isMultiSelect) {
    if (FunctionInstance::selection && FunctionInstance::selection->targetCard)
        FunctionInstance::selection->targetCard->Selected(false);
    UiElement* picture = image.get();
    if (picture && picture->image())
        picture->image()->SetTexture(texture);
    if (UiElement* element = label.get())
        element->text()->SetText(name);
    platform::Toggle* rowToggle = Toggle();
    // Such a row still shows its picture and label as far as it has them, but cannot be picked.
    if (!picture || !picture->button() || !rowToggle)
        return;
    if (isMultiSelect) {
        // A reused row may still belong to the group of a single-select list, which would let only
        // one row be ticked.
        rowToggle->SetGroup(nullptr);
        // The listener holds a copy of the reference and not the row itself, because rows move in
        // memory when contents grows or is sorted.
        picture->button()->onClick.AddListener([ref = toggle] {
            if (UiElement* element = ref.get(); element && element->toggle())
                element->toggle()->SetIsOn(!element->toggle()->isOn());
        });
        return;
    }
    // A click only ever turns the toggle on, so clicking the picked row again keeps it picked.
    picture->button()->onClick.AddListener([ref = toggle] {
        if (UiElement* element = ref.get(); element && element->toggle())
            element->toggle()->SetIsOn(true);
    });
    // The row joins the group before the listener below exists, so nothing that joining does to
    // the toggle can change the target card.
    if (parent && parent->toggleGroup())
        rowToggle->SetGroup(parent->toggleGroup());
    // Turning off is ignored: when the group switches from one row to another, the order of the
    // two signals does not matter.
    rowToggle->onValueChanged.AddListener([card = card](bool on) {
        if (on && FunctionInstance::selection)
            FunctionInstance::selection->targetCard = card;
    });
}

platform::Toggle* CardTable::Content::Toggle() const {
    UiElement* element = toggle.get();
    return element ? element->toggle() : nullptr;
}

bool CardTable::Content::isOn() const {
    const platform::Toggle* rowToggle = Toggle();
    return rowToggle && rowToggle->isOn();
}

// The rows of an earlier table went with its screen; this one starts without them.
CardTable::CardTable() {
    contents.clear();
    content = Engine::Get().ui().FindRef("CardTable/ScrollView/Viewport/Content");
    cardTable = Engine::Get().ui().FindRef("CardTable");
    selectButton = Engine::Get().ui().FindRef("CardTable/Select");
    // The listeners here and in BindSelect hold this, so the object has to stay at its address for
    // as long as the buttons can be clicked.
    OnClick("CardTable/Close", [this] {
        cardTable.SetActive(false);
        TableSelection::selectSingle = false;
    });
    OnClick("CardTable/Sort", [this] { Sort(); });
    cardTable.SetActive(false);
}

void CardTable::Close() {
    cardTable.SetActive(false);
    TableSelection::selectSingle = false;
}

// Asks the whole hierarchy, so it is false as well while the dialog itself is hidden, even if the
// button was left switched on.
bool CardTable::selectShown() const {
    const UiElement* element = selectButton.get();
    return element && element->activeInHierarchy();
}

void CardTable::Open(bool multiSelect) {
    selectButton.SetActive(multiSelect);
    cardTable.SetActive(true);
}

// Must come before the first AddRow and be matched by FinishRows. expected only sizes the
// reservation, so counting cards that get skipped later does no harm.
void CardTable::StartRows(qsizetype expected) {
    earlier = std::exchange(contents, {});
    contents.reserve(expected);
    reused = 0;
    colorTextures.clear();
}

void CardTable::FinishRows() {
    // With 5 earlier rows and 3 cards, AddRow takes over rows 0 to 2 and this loop destroys 3 and
    // 4.
    for (qsizetype i = reused; i < earlier.size(); ++i)
        earlier[i].icon.Destroy();
    earlier.clear();
    colorTextures.clear();
}

void CardTable::AddRow(Card* card, const QString& displayName,
                       std::shared_ptr<platform::Texture> texture, bool isMultiSelect) {
    // Rows that cannot be reused are passed over for good. New elements are made only once the
    // earlier ones are spent, and they go last, so the screen keeps the order of contents.
    while (reused < earlier.size() && !earlier[reused].ReusableUnder(content.get()))
        ++reused;
    if (reused < earlier.size()) {
        contents.append(Content(std::move(earlier[reused++]), content.get(), card, displayName,
                                std::move(texture), isMultiSelect));
        return;
    }
    contents.append(Content(content.get(), card, displayName, std::move(texture), isMultiSelect));
}

std::shared_ptr<platform::Texture> CardTable::ColorTexture(qint32 color) {
    if (!FunctionInstance::resourceManager)
        return nullptr;
    // One lookup per colour and display: a hundred cards of the same mask share one texture. A
    // null result is not remembered and is asked for again.
    auto& texture = colorTextures[color];
    if (!texture)
        texture = FunctionInstance::resourceManager->GetTextureFromColor(color);
    return texture;
}

void CardTable::DisplayAll(Zone* zone) {
    Open(false);
    // A null zone opens an empty list and still clears away the earlier rows.
    StartRows(zone ? zone->cards.size() : 0);
    if (zone) {
        ShownFaceDown faceDown;
        // The const view keeps the loop from detaching the shared list, which would copy it.
        for (Card* card : std::as_const(zone->cards)) {
            if (faceDown(*card))
                AddRow(card, QString(), CardBack(), false);
            else
                AddRow(card, card->name, ColorTexture(card->color), false);
        }
    }
    FinishRows();
}

void CardTable::DisplayAllMultiSelect(const QList<Zone*>& zones, SelectAction selectAction,
                                      Card* exclued) {
    Open(true);
    qsizetype expected = 0;
    for (const Zone* zone : zones)
        expected += zone ? zone->cards.size() : 0;
    StartRows(expected);
    ShownFaceDown faceDown;
    for (Zone* zone : zones) {
        if (!zone)
            continue;
        for (Card* card : std::as_const(zone->cards)) {
            if (card == exclued)
                continue;
            // A face-down card gets an empty label, so the list does not give away its name and
            // Sort puts it in front.
            if (faceDown(*card))
                AddRow(card, QString(), CardBack(), true);
            else
                AddRow(card, card->current->zoneName + card->name, ColorTexture(card->color), true);
        }
    }
    FinishRows();
    // Runs at the press of Select, so after a Sort the target cards are handed over in the sorted
    // order.
    BindSelect([selectAction] {
        TableSelection* selection = FunctionInstance::selection;
        for (const Content& row : std::as_const(contents))
            if (row.isOn() && selection)
                selection->targetCardList.append(row.card);
        if (selectAction)
            selectAction();
    });
}

void CardTable::DisplayCleatureMultiSelect(SelectAction selectAction, Card* exclued) {
    Open(true);
    StartRows(FunctionInstance::battle ? FunctionInstance::battle->creatures.size() : 0);
    if (Battle* battle = FunctionInstance::battle) {
        for (Creature* creature : std::as_const(battle->creatures)) {
            // The null check comes first because exclued is optional. Its whole pile is left out,
            // whichever of the pile's cards it is.
            if ((exclued && exclued->current == creature) || creature->Seal())
                continue;
            // The pile's first card stands for it, so a pile listed here must hold at least one
            // card.
            AddRow(creature->cards.first(), creature->Name(), ColorTexture(creature->Color()),
                   true);
        }
    }
    FinishRows();
    // A row stands for a pile; when its card has left the battle zone since (a reset while
    // the list was open), the row stands for nothing, not for the zone the card is in now.
    BindSelect([selectAction] {
        TableSelection* selection = FunctionInstance::selection;
        // The whole pile is appended as it is at the press, including cards that joined it after
        // the list was opened.
        for (const Content& row : std::as_const(contents))
            if (const auto* pile = dynamic_cast<const Creature*>(row.card->current);
                row.isOn() && selection && pile)
                selection->targetCardList.append(pile->cards);
        if (selectAction)
            selectAction();
    });
}

// After the picks and the callback the dialog closes and the target list empties again.
void CardTable::BindSelect(std::function<void()> action) {
    UiElement* element = selectButton.get();
    if (!element || !element->button())
        return;
    platform::Signal<>& onClick = element->button()->onClick;
    // Without this the actions of earlier displays would run too and add their picks to the same
    // list.
    onClick.RemoveAllListeners();
    onClick.AddListener([this, action = std::move(action)] {
        // Lives to the end of the listener, so the end of the step is told after the list is
        // hidden and the targets are cleared.
        const TableStep step(QStringLiteral("CardTable/Select"));
        // Fills the target list and runs the callback; a callback that needs the cards later has
        // to copy them, as the list is emptied just below.
        action();
        cardTable.SetActive(false);
        if (FunctionInstance::selection)
            FunctionInstance::selection->targetCardList.clear();
    });
}

// The locale's own collation; under the C/POSIX locale, which collates by code point
// ("Zeta" before "alpha"), the language-neutral one: English has no tailoring of its own,
// so its collation is the root one.
QCollator CardTable::Collator() {
    const QLocale locale;
    return QCollator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
}

// An empty label (a face-down row) comes before every other one, whatever the collation.
void CardTable::Sort() {
    QCollator collator = Collator();
    collator.setCaseSensitivity(Qt::CaseSensitive);
    std::sort(contents.begin(), contents.end(), [&collator](const Content& a, const Content& b) {
        // Two empty labels compare false both ways and so count as equal, which std::sort needs
        // for a consistent order.
        if (a.name.isEmpty() || b.name.isEmpty())
            return a.name.isEmpty() && !b.name.isEmpty();
        return collator.compare(a.name, b.name) < 0;
    });
    // The elements follow the order of contents, so the next display takes the rows over from top
    // to bottom.
    std::vector<UiElement*> rows;
    rows.reserve(size_t(contents.size()));
    for (const Content& row : std::as_const(contents))
        rows.push_back(row.icon.get());
    if (UiElement* parent = content.get())
        parent->PutLast(rows);
}
