#include "controls/table_status.h"

#include "cards/card.h"
#include "cards/card_labels.h"
#include "cards/function_instance.h"
#include "controls/ui.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/ui_element.h"
#include "zones/deck.h"
#include "zones/graveyard.h"
#include "zones/hand.h"
#include "zones/hyperdimension.h"
#include "zones/mana.h"
#include "zones/shield_zone.h"

#include <algorithm>

namespace {

int Count(const Zone* zone) {
    return zone ? static_cast<int>(zone->cards.size()) : 0;
}

QString Counted(const char* caption, int count) {
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(caption)).arg(count);
}

struct Caption {
    const char* path;
    const char* word; // before the count; none for the mana's two counts
    const char* zoneNode;
    QVector3D offset;
};

const Caption kCaptions[] = {
    {"Captions/Deck", "山札", "DeckZone", {0, 0, 1.75f}},
    {"Captions/Graveyard", "墓地", "GraveyardZone", {0, 0, 1.75f}},
    {"Captions/Hand", "手札", "HandZone", {0, 1.45f, 0}},
    {"Captions/Mana", nullptr, "ManaZone", {-10.4f, 0, -1.3f}},
    {"Captions/Shield", "シールド", "ShieldZone", {-5.2f, 0, 0}},
    {"Captions/Hyperdimension", "超次元", "HyperdimensionZone", {0, 0, 1.75f}},
};

} // namespace

QString TableStatus::ManaCaption(int untapped, int total) {
    return QStringLiteral("マナ %1/%2").arg(untapped).arg(total);
}

void TableStatus::LateUpdate() {
    placed_ = CardLabels::LabelsUnder({"ShieldNum", "Canvas/Forbidden"});
    const platform::UiElement* view =
        platform::Engine::Get().ui().Find(QStringLiteral("TableView"));
    area_ = view ? view->ScreenRect() : QRectF();
    const Mana* mana = FunctionInstance::mana;
    const int untapped =
        mana ? static_cast<int>(std::count_if(mana->cards.begin(), mana->cards.end(),
                                              [](const Card* card) { return !card->isTapped; }))
             : 0;
    const ShieldZone* shields = FunctionInstance::shieldZone;
    Show(0, Count(FunctionInstance::deck), 0);
    Show(1, Count(FunctionInstance::graveyard), 0);
    Show(2, Count(FunctionInstance::hand), 0);
    Show(3, untapped, Count(mana));
    Show(4, shields ? static_cast<int>(shields->shields.size()) : 0, 0);
    Show(5, Count(FunctionInstance::hyperdimension), 0);
    if (!dim_)
        dim_ = platform::Engine::Get().ui().FindRef(QStringLiteral("MoveDim"));
    dim_.SetActive(!FunctionInstance::ui || !FunctionInstance::ui->targetCard);
}

// The caption's pivot (its template's) stands at the zone's point seen on the screen; one
// that would lie over a caption placed before it (zones side by side seen small) goes up
// until it is clear. The shield numbers and the forbidden layouts' names are placed before.
void TableStatus::Show(size_t index, int count, int of) {
    const Caption& caption = kCaptions[index];
    Shown& shown = shown_[index];
    platform::Engine& engine = platform::Engine::Get();
    if (!shown.element)
        shown.element = engine.ui().FindRef(QLatin1String(caption.path));
    if (!shown.zone) {
        platform::Node* zone = engine.scene().Find(QLatin1String(caption.zoneNode));
        shown.zone = zone ? zone->ref() : platform::NodeRef();
    }
    platform::UiElement* element = shown.element.get();
    const platform::Node* zone = shown.zone.get();
    const platform::Camera* camera = engine.scene().mainCamera();
    if (!element || !zone || !camera)
        return;
    if (platform::Text* label = element->text()) {
        if (count != shown.count || of != shown.of || label->text() != shown.text) {
            shown.text = caption.word ? Counted(caption.word, count) : ManaCaption(count, of);
            shown.count = count;
            shown.of = of;
            label->SetText(shown.text);
            element->SetSizeDelta(QSizeF(CardLabels::TextWidth(shown.text, label->size()),
                                         element->sizeDelta().height()));
        }
    }
    const QVector3D point = camera->WorldToScreenPoint(zone->worldMatrix().map(caption.offset));
    // Worked out on paper and set once, so a table that stands still changes nothing.
    const QSizeF size = element->ScreenRect().size();
    const QPointF pivot(element->pivot().x() * size.width(), element->pivot().y() * size.height());
    QRectF rect(QPointF(point.x(), point.y()) - pivot, size);
    // Kept inside the 3D area, off the buttons beside it.
    if (!area_.isEmpty() && size.width() <= area_.width() && size.height() <= area_.height())
        rect.moveTo(std::clamp(rect.left(), area_.left(), area_.right() - size.width()),
                    std::clamp(rect.top(), area_.top(), area_.bottom() - size.height()));
    for (int i = 0; i < 8 && Overlaps(rect); ++i)
        rect.translate(0, size.height());
    element->SetScreenPosition(rect.topLeft() + pivot);
    placed_.push_back(element->ScreenRect());
}

bool TableStatus::Overlaps(const QRectF& rect) const {
    return std::any_of(placed_.begin(), placed_.end(),
                       [&](const QRectF& other) { return other.intersects(rect); });
}
