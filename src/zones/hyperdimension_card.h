#pragma once

#include "cards/card.h"
#include "platform/node_ref.h"

#include <QList>
#include <QStringList>

// A multi-face card: one physical card with two or three faces, each with its own name and
// colours. Only the node of the face shown is active; name and color follow that face.
class HyperdimensionCard : public Card {
public:
    // From the fields of one multi-face deck line: the leading (name, colour) pairs are the
    // faces. Throws std::invalid_argument, before any node exists, when a face colour is not
    // a decimal whole number or the fields hold fewer than two faces; such a card enters no
    // zone. Otherwise the card puts itself into the hyperdimension zone.
    explicit HyperdimensionCard(const QStringList& data);

    bool IsMultiFace() const override { return true; }

    // The next face: 0, 1, 2, 0 with three faces.
    void Flip();
    // The next face by the awaken rule: 0, 1, 2, 1, 2 with three faces.
    void Awake();

    QStringList names;
    QList<qint32> colors;
    qint32 faceNum = 0;
    QList<platform::NodeRef> faces;

    // The colour of each whole (name, colour) pair; throws std::invalid_argument when there
    // are fewer than two faces or a colour is not a whole number.
    static QList<qint32> FaceColors(const QStringList& data);

private:
    HyperdimensionCard(const QStringList& data, QList<qint32> faceColors);

    void AttachFace(qint32 faceColor, bool shown);
    void ShowFace(qint32 next);
    bool HasThreeFaces() const { return faces.size() == 3; }
};
