#pragma once

#include "platform/component.h"

#include <QRectF>
#include <QString>
#include <QVector3D>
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
    void Caption(const QString& name, const QString& text, const QString& zoneNode,
                 const QVector3D& offset);
    bool Overlaps(const QRectF& rect) const;

    std::vector<QRectF> placed_;
    QRectF area_;
};
