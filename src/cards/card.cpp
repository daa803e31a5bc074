/*
 * Builds a card out of scene nodes, with a face, a back and a selection ring under one root, and
 * keeps its selection state. Both constructors make the root and fill cardObject first, because
 * the attaching steps reach the root through it. The mesh builders share the same half extents
 * around one origin, so the parts fit together without being moved. Selected() changes the ring,
 * selected_ and the static list of selected cards together, and the destructor takes the card out
 * of whatever still points to it.
 */
#include "cards/card.h"

#include "cards/card_controller.h"
#include "cards/card_ui.h"
#include "cards/function_instance.h"
#include "cards/resource_manager.h"
#include "cards/selection_frame.h"
#include "cards/table_selection.h"
#include "deckfile/text_number.h"
#include "platform/box_collider.h"
#include "platform/engine.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/node.h"

#include <stdexcept>

namespace {

qint32 ColorFromText(const QString& colorText) {
    const std::optional<qint32> color = TextNumber::ParseWhole(colorText);
    if (!color)
        throw std::invalid_argument("card colour is not a whole number");
    return *color;
}

platform::Node* MeshObject(const QString& name, std::shared_ptr<platform::Mesh> mesh,
                           std::shared_ptr<platform::Material> material) {
    // Normals are worked out from the vertices and triangles, so the caller must have set both by
    // now.
    mesh->RecalculateNormals();
    platform::Node* node = platform::Engine::Get().scene().CreateNode(name);
    node->AddComponent<platform::MeshRenderer>(std::move(mesh), std::move(material));
    return node;
}

} // namespace

Card::Card(const QString& name, const QString& colorText)
    : color(ColorFromText(colorText)), name(name) {
    platform::Node* node = platform::Engine::Get().scene().CreateNode(QStringLiteral("Card"));
    node->SetWatcher(this);
    cardObject = node->ref();
    AttachLabel();
    // Without a resource manager the face is still made, with a null material.
    const auto material = FunctionInstance::resourceManager
                              ? FunctionInstance::resourceManager->GetMaterialFromColor(color)
                              : nullptr;
    CreateCardFaceObject(material)->SetParent(cardObject.get(), false);
    AttachBackAndSelection();
}

Card::Card() {
    platform::Node* node =
        platform::Engine::Get().scene().CreateNode(QStringLiteral("hyperdimensionCard"));
    node->SetWatcher(this);
    cardObject = node->ref();
    AttachBackAndSelection();
}

// A card that goes while it is the target lets go of the selection, so it cannot dangle.
Card::~Card() {
    if (FunctionInstance::selection && FunctionInstance::selection->targetCard == this)
        FunctionInstance::selection->targetCard = nullptr;
    // The scene owns the node, which may outlive the card, so it must stop reporting changes to
    // this object.
    if (platform::Node* node = cardObject.get())
        node->SetWatcher(nullptr);
    std::erase(selectedCards_, this);
}

void Card::AttachLabel() {
    label_ = cardObject.get()->AddComponent<CardUI>();
    // CardUI::Start() copies cardName into the text, so the name must be set before that; a later
    // change needs Rename().
    label_->cardName = name;
}

void Card::AttachBackAndSelection() {
    CreateCardBackObject()->SetParent(cardObject.get(), false);
    platform::Node* selection = CreateCardSelctionObject();
    selection->SetParent(cardObject.get(), false);
    // Hidden to match selected_, which starts false.
    selection->SetActive(false);
    selectionObject = selection->ref();
}

// A node never loses a component while it lives, so the label is there as long as the node.
CardUI* Card::cardUI() const {
    return cardObject ? label_ : nullptr;
}

void Card::DisplayUI(bool display) {
    if (CardUI* label = cardUI())
        label->Display(display);
}

void Card::Selected(bool isSelected) {
    selectionObject.SetActive(isSelected);
    // The list changes only when the state does: selecting a card twice leaves one entry, in its
    // old place.
    if (isSelected && !selected_)
        selectedCards_.push_back(this);
    else if (!isSelected && selected_)
        std::erase(selectedCards_, this);
    selected_ = isSelected;
    if (platform::Node* ring = selectionObject.get(); ring && isSelected)
        SelectionFrame::Shown(*ring);
}

bool Card::selected() const {
    return selectionObject && selected_;
}

QVector3D Card::GetEulerAngles() const {
    return QVector3D(0, isTapped ? 90 : 0, isFlipped ? 180 : 0);
}

platform::Node* Card::CreateCardFaceObject(std::shared_ptr<platform::Material> material) {
    auto mesh = std::make_shared<platform::Mesh>();
    // Corners run lower left, upper left, upper right, lower right; the triangles and texture
    // coordinates below rely on this order.
    mesh->SetVertices({{-Width, -Height, -Depth},
                       {-Width, Height, -Depth},
                       {Width, Height, -Depth},
                       {Width, -Height, -Depth}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    platform::Node* face = MeshObject(QStringLiteral("CardFace"), mesh, std::move(material));
    // The constants are half extents, so the box measures 1.75 by 2.5 by 0.02, the card's whole
    // thickness.
    face->AddComponent<platform::BoxCollider>(QVector3D(0, 0, 0),
                                              QVector3D(2 * Width, 2 * Height, 2 * Depth));
    face->AddComponent<CardController>()->card = this;
    return face;
}

platform::Node* Card::CreateCardBackObject() {
    auto mesh = std::make_shared<platform::Mesh>();
    // Corners 0 to 3 lie at +Depth and 4 to 7 at -Depth in the same order, so i and i + 4 differ
    // only in z.
    mesh->SetVertices({{-Width, -Height, Depth},
                       {-Width, Height, Depth},
                       {Width, Height, Depth},
                       {Width, -Height, Depth},
                       {-Width, -Height, -Depth},
                       {-Width, Height, -Depth},
                       {Width, Height, -Depth},
                       {Width, -Height, -Depth}});
    // The first two triangles are the back, wound opposite to the face; then come the right, left,
    // top and bottom edges. None uses only corners 4 to 7, as CardFace fills that side.
    mesh->SetTriangles(
        {0, 2, 1, 0, 3, 2, 3, 6, 2, 3, 7, 6, 4, 1, 5, 4, 0, 1, 1, 6, 5, 1, 2, 6, 0, 4, 7, 0, 7, 3});
    auto material = std::make_shared<platform::Material>(QStringLiteral("Standard"));
    material->SetMainTexture(
        platform::Engine::Get().resources().LoadTexture(QStringLiteral("Texture/cardBack")));
    return MeshObject(QStringLiteral("CardBack"), mesh, std::move(material));
}

platform::Node* Card::CreateCardSelctionObject() {
    // The ring straddles the card's edge: in x it runs from 0.835 to 0.915 around the edge at
    // 0.875.
    constexpr float innerX = Width - Padding;
    constexpr float innerY = Height - Padding;
    constexpr float outerX = Width + Padding;
    constexpr float outerY = Height + Padding;
    std::vector<QVector3D> vertices;
    // Gives 16 vertices in fours: inner then outer at +Depth (0 to 3, 4 to 7), then the same at
    // -Depth (8 to 11, 12 to 15). The indices below depend on this loop order.
    for (const float z : {Depth, -Depth})
        for (const auto& [x, y] : {std::pair{innerX, innerY}, std::pair{outerX, outerY}})
            vertices.insert(vertices.end(), {{-x, -y, z}, {-x, y, z}, {x, y, z}, {x, -y, z}});
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles({3, 6,  2, 3, 7, 6,  4,  1, 5,  4,  0,  1,  1,  6,  5,  1,
                        2, 6,  0, 4, 7, 0,  7,  3, 11, 10, 14, 11, 14, 15, 12, 13,
                        9, 12, 9, 8, 9, 13, 14, 9, 14, 10, 8,  15, 12, 8,  11, 15});
    // CardLabels finds the ring by this name among the direct children of the card's node, so both
    // places must change together.
    return MeshObject(
        QStringLiteral("CardSelection"), mesh,
        platform::Engine::Get().resources().LoadMaterial(QStringLiteral("Material/selection")));
}
