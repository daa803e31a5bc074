/*
 * Builds deck text for the face tests and finds cards and nodes in the running scene. Two
 * recursive walks do the searching: one counts nodes by name, active or not, and the other follows
 * active nodes only.
 */
#include "faces_fixture.h"

#include "cards/card.h"
#include "cards/function_instance.h"
#include "platform/node.h"
#include "platform/scene.h"
#include "zones/hyperdimension.h"
#include "zones/hyperdimension_card.h"

namespace faces {

namespace {

int CountBelow(const platform::Node& node, const QString& name) {
    int count = node.name() == name ? 1 : 0;
    for (int i = 0; i < node.childCount(); ++i)
        count += CountBelow(*node.child(i), name);
    return count;
}

// Depth first, the node itself before its children. An inactive node hides its whole subtree,
// which is how the faces that are turned away get skipped.
platform::Node* ShownFaceBelow(platform::Node* node) {
    if (!node->activeSelf())
        return nullptr;
    if (node->name() == u"CardFace")
        return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (platform::Node* face = ShownFaceBelow(node->child(i)))
            return face;
    return nullptr;
}

} // namespace

QByteArray DeckFile(const QByteArray& lines, bool star, bool pulse) {
    return QByteArray(star ? "True\n" : "False\n") + (pulse ? "True\n" : "False\n") + lines;
}

// Null when the card is of another type; index must lie within the zone's list.
HyperdimensionCard* MultiFace(int index) {
    return dynamic_cast<HyperdimensionCard*>(FunctionInstance::hyperdimension->cards.at(index));
}

platform::Node* ShownFace(const Card& card) {
    platform::Node* node = card.cardObject.get();
    return node ? ShownFaceBelow(node) : nullptr;
}

void DoubleTouch(spine::SpineTable& table, const Card& card) {
    for (int touch = 0; touch < 2; ++touch) {
        // Looked up anew for each touch, so the second one lands on whichever face is showing by
        // then.
        platform::Node* face = ShownFace(card);
        ASSERT_NE(face, nullptr);
        table.engine().scene().TouchNode(face);
        table.Frames(1);
    }
}

int NodesNamed(const QString& name) {
    return CountBelow(*platform::Engine::Get().scene().root(), name);
}

} // namespace faces
