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
#include <optional>

namespace {

int Count(const Zone* zone) {
    return zone ? static_cast<int>(zone->cards.size()) : 0;
}

// Put together rather than formatted: a busy table changes a count nearly every frame.
QString Counted(const char* caption, int count) {
    return QString::fromUtf8(caption) + u' ' + QString::number(count);
}

// A point of the zone (local) and the point of the caption set on it (fractions of its size
// from its lower left).
struct Spot {
    QVector3D offset;
    QPointF pivot;
};

struct Caption {
    const char* path;
    const char* word; // before the count; none for the mana's two counts
    const char* zoneNode;
    QVector3D offset; // the caption's template pivot stands there
    // Where the caption goes when it would not fit in the 3D area at `offset`, which would
    // push it onto its own cards: the mana zone, as wide as the area on a wide phone, is
    // captioned above its left end instead.
    std::optional<Spot> aside;
};

const Caption kCaptions[] = {
    {"Captions/Deck", "山札", "DeckZone", {0, 0, 1.75f}, {}},
    {"Captions/Graveyard", "墓地", "GraveyardZone", {0, 0, 1.75f}, {}},
    {"Captions/Hand", "手札", "HandZone", {0, 1.45f, 0}, {}},
    {"Captions/Mana", nullptr, "ManaZone", {-10.8f, 0, -1.3f}, Spot{{-10, 0, 1.75f}, {0, 0}}},
    {"Captions/Shield", "シールド", "ShieldZone", {-5.2f, 0, 0}, {}},
    {"Captions/Hyperdimension", "超次元", "HyperdimensionZone", {0, 0, 1.75f}, {}},
};

// The caption's rectangle on the screen (origin lower left) with its point `pivot` (pixels
// from its lower left) on the zone's point `offset`.
QRectF RectAt(const platform::Camera& camera, const platform::Node& zone, const QVector3D& offset,
              const QPointF& pivot, const QSizeF& size) {
    const QVector3D point = camera.WorldToScreenPoint(zone.worldMatrix().map(offset));
    return QRectF(QPointF(point.x(), point.y()) - pivot, size);
}

} // namespace

QString TableStatus::ManaCaption(int untapped, int total) {
    return QStringLiteral("マナ ") + QString::number(untapped) + u'/' + QString::number(total);
}

void TableStatus::LateUpdate() {
    placed_ = CardLabels::LabelsUnder(placedBefore_);
    if (!view_)
        view_ = platform::Engine::Get().ui().FindRef(QStringLiteral("TableView"));
    const platform::UiElement* view = view_.get();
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

// The caption's pivot (its template's) stands at the zone's point seen on the screen, or at
// the zone's other point when it would not fit in the 3D area and that one does; one that
// would lie over a caption placed before it (zones side by side seen small) goes up until it
// is clear. The shield numbers and the forbidden layouts' names are placed before.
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
    // Worked out on paper and set once, so a table that stands still changes nothing.
    const QSizeF size = element->ScreenRect().size();
    const QPointF pivot(element->pivot().x() * size.width(), element->pivot().y() * size.height());
    QRectF rect = RectAt(*camera, *zone, caption.offset, pivot, size);
    if (caption.aside && !Fits(rect)) {
        const QPointF asidePivot(caption.aside->pivot.x() * size.width(),
                                 caption.aside->pivot.y() * size.height());
        const QRectF aside = RectAt(*camera, *zone, caption.aside->offset, asidePivot, size);
        if (Fits(aside))
            rect = aside;
    }
    // Kept inside the 3D area, off the buttons beside it.
    if (!area_.isEmpty() && size.width() <= area_.width() && size.height() <= area_.height())
        rect.moveTo(std::clamp(rect.left(), area_.left(), area_.right() - size.width()),
                    std::clamp(rect.top(), area_.top(), area_.bottom() - size.height()));
    for (int i = 0; i < 8 && Overlaps(rect); ++i)
        rect.translate(0, size.height());
    element->SetScreenPosition(rect.topLeft() + pivot);
    placed_.push_back(element->ScreenRect());
}

bool TableStatus::Fits(const QRectF& rect) const {
    return area_.isEmpty() || area_.adjusted(-0.01, -0.01, 0.01, 0.01).contains(rect);
}

bool TableStatus::Overlaps(const QRectF& rect) const {
    return std::any_of(placed_.begin(), placed_.end(),
                       [&](const QRectF& other) { return other.intersects(rect); });
}
