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
    Caption("Captions/Deck", Counted("山札", Count(FunctionInstance::deck)), "DeckZone",
            {0, 0, 1.75f});
    Caption("Captions/Graveyard", Counted("墓地", Count(FunctionInstance::graveyard)),
            "GraveyardZone", {0, 0, 1.75f});
    Caption("Captions/Hand", Counted("手札", Count(FunctionInstance::hand)), "HandZone",
            {0, 1.45f, 0});
    Caption("Captions/Mana", ManaCaption(untapped, Count(mana)), "ManaZone", {-10.4f, 0, -1.3f});
    Caption("Captions/Shield",
            Counted("シールド", shields ? static_cast<int>(shields->shields.size()) : 0),
            "ShieldZone", {-5.2f, 0, 0});
    Caption("Captions/Hyperdimension", Counted("超次元", Count(FunctionInstance::hyperdimension)),
            "HyperdimensionZone", {0, 0, 1.75f});
    if (platform::UiElement* dim = platform::Engine::Get().ui().Find(QStringLiteral("MoveDim")))
        dim->SetActive(!FunctionInstance::ui || !FunctionInstance::ui->targetCard);
}

// The caption's pivot (its template's) stands at the zone's point seen on the screen; one
// that would lie over a caption placed before it (zones side by side seen small) goes up
// until it is clear. The shield numbers and the forbidden layouts' names are placed before.
void TableStatus::Caption(const QString& name, const QString& text, const QString& zoneNode,
                          const QVector3D& offset) {
    platform::Engine& engine = platform::Engine::Get();
    platform::UiElement* caption = engine.ui().Find(name);
    const platform::Node* zone = engine.scene().Find(zoneNode);
    const platform::Camera* camera = engine.scene().mainCamera();
    if (!caption || !zone || !camera)
        return;
    if (platform::Text* label = caption->text()) {
        label->SetText(text);
        caption->SetSizeDelta(
            QSizeF(CardLabels::TextWidth(text, label->size()), caption->sizeDelta().height()));
    }
    const QVector3D point = camera->WorldToScreenPoint(zone->worldMatrix().map(offset));
    // Worked out on paper and set once, so a table that stands still changes nothing.
    const QSizeF size = caption->ScreenRect().size();
    const QPointF pivot(caption->pivot().x() * size.width(), caption->pivot().y() * size.height());
    QRectF rect(QPointF(point.x(), point.y()) - pivot, size);
    // Kept inside the 3D area, off the buttons beside it.
    if (!area_.isEmpty() && size.width() <= area_.width() && size.height() <= area_.height())
        rect.moveTo(std::clamp(rect.left(), area_.left(), area_.right() - size.width()),
                    std::clamp(rect.top(), area_.top(), area_.bottom() - size.height()));
    for (int i = 0; i < 8 && Overlaps(rect); ++i)
        rect.translate(0, size.height());
    caption->SetScreenPosition(rect.topLeft() + pivot);
    placed_.push_back(caption->ScreenRect());
}

bool TableStatus::Overlaps(const QRectF& rect) const {
    return std::any_of(placed_.begin(), placed_.end(),
                       [&](const QRectF& other) { return other.intersects(rect); });
}
