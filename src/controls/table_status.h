#pragma once

#include "cards/card_labels.h"
#include "platform/component.h"
#include "platform/node_ref.h"
#include "platform/ui_ref.h"

#include <QRectF>
#include <QString>
#include <array>
#include <vector>

// What the table says of itself every frame: each zone's caption with its count, placed
// beside the zone where the camera sees it, and the move buttons dimmed while no card is
// the target card (they would do nothing yet).
class TableStatus : public platform::Behaviour {
public:
    void LateUpdate() override;

    // "マナ 3/12": the untapped mana cards over all of them.
    static QString ManaCaption(int untapped, int total);

private:
    // A caption with its zone and the counts it last showed: a frame whose counts did not
    // change builds no text. The elements are found once, and again only once gone.
    struct Shown {
        platform::UiRef element;
        platform::NodeRef zone;
        int count = -1;
        int of = -1;
        QString text;
    };
    // index: of the caption in the table's list of them.
    void Show(size_t index, int count, int of);
    // Inside the 3D area (anywhere when there is none).
    bool Fits(const QRectF& rect) const;
    bool Overlaps(const QRectF& rect) const;

    std::array<Shown, 6> shown_;
    std::array<CardLabels::Group, 2> placedBefore_{{{"ShieldNum", {}}, {"Canvas/Forbidden", {}}}};
    platform::UiRef view_;
    platform::UiRef dim_;
    std::vector<QRectF> placed_;
    QRectF area_;
};
