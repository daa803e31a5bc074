/*
 * Once a frame, turns the rows' counts, the two toggles and the menu's deal numbers into the odds
 * text of the card rows. A cheap check on the UI version and the deal comes first; only when it
 * fails are the rows gathered and compared with the snapshot of what was last shown. Update reads
 * the lookups that Start stores, so Start has to run before it.
 */
#include "menu/deck_odds_view.h"

#include "menu/deck_row.h"
#include "platform/engine.h"
#include "platform/text.h"
#include "platform/toggle.h"

using platform::Engine;
using platform::UiElement;
using platform::UiRef;

namespace {} // namespace

void DeckOddsView::Start() {
    content_ = Engine::Get().ui().FindRef(QStringLiteral("DeckList/Viewport/Content"));
    star_ = Engine::Get().ui().FindRef(QStringLiteral("Star"));
    pulse_ = Engine::Get().ui().FindRef(QStringLiteral("Pulse"));
}

// Reading every row's count takes milliseconds in a long deck: while nothing of the UI
// changed (each row, count and toggle is part of it) and the deal is the same, the odds stand.
void DeckOddsView::Update(float dt) {
    (void)dt;
    const DeckOdds::Deal deal = DeckRowOdds::DealOf(IsOn(star_), IsOn(pulse_));
    if (shownOnce_ && Engine::Get().ui().version() == seenVersion_ && deal == shown_.deal)
        return;
    const std::vector<UiElement*> rows = Rows();
    Shown now{{}, DeckRowOdds::CopiesOf(rows), deal};
    now.rows.reserve(rows.size());
    for (UiElement* row : rows)
        now.rows.push_back(row->ref());
    // The version also moves for edits that leave rows, counts and deal alike. Taking it over here
    // lets the cheap check succeed again next frame.
    if (shownOnce_ && now == shown_) {
        seenVersion_ = Engine::Get().ui().version();
        return;
    }
    // While a count does not read, every entry is empty and each card row falls back to the dash.
    const DeckRowOdds::RowOdds odds = DeckRowOdds::Of(now.copies, rows.size(), now.deal);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (DeckRow::KindOf(*rows[i]) == DeckRow::Kind::Card)
            if (UiElement* label = rows[i]->Find(QStringLiteral("Odds")))
                label->AddText().SetText(DeckRowOdds::Label(odds[i]));
    shown_ = std::move(now);
    shownOnce_ = true;
    // Read after the labels are written, so that a version change caused by those writes does not
    // count as a new edit.
    seenVersion_ = Engine::Get().ui().version();
}

std::vector<UiElement*> DeckOddsView::Rows() const {
    std::vector<UiElement*> rows;
    if (UiElement* content = content_.get())
        for (int i = 0; i < content->childCount(); ++i)
            if (DeckRow::IsLive(*content->child(i)))
                rows.push_back(content->child(i));
    return rows;
}

// A missing element, or one without a toggle, counts as off.
bool DeckOddsView::IsOn(const UiRef& toggle) {
    const UiElement* element = toggle.get();
    return element && element->toggle() && element->toggle()->isOn();
}
