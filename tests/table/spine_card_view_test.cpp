/*
 * Checks how a card is drawn and reached on the screen: the materials picked for its colour mask,
 * the meshes of its parts, the ray that touches it and the name label that follows it. The scene
 * node carries the card's parts, while the label hangs in a container of the user interface, so
 * the tests compare the node's projected position with the label's rectangle. A shown label
 * follows its card during a frame, so a test that moves a card runs one before comparing.
 */
#include "cards/card.h"
#include "cards/card_ui.h"
#include "cards/function_instance.h"
#include "cards/resource_manager.h"
#include "platform/camera.h"
#include "platform/mesh_renderer.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/ui_element.h"
#include "spine_fixture.h"
#include "zones/deck.h"
#include "zones/hand.h"

namespace spine {
namespace {

struct PathCase {
    qint32 color;
    const char* path;
};

// Each letter stands for one bit: w is 1, u is 2, b is 4, r is 8 and g is 16, so 12 = 4 + 8 gives
// br. The bit 32 adds no letter, so 33 gives w and 32 alone gives colourless. The mask -1 gives
// colourless too, although all its bits are set.
const PathCase pathCases[] = {
    {0, "Texture/colorless"},  {1, "Texture/w"},   {5, "Texture/wb"},         {8, "Texture/r"},
    {12, "Texture/br"},        {17, "Texture/wg"}, {31, "Texture/wubrg"},     {6, "Texture/ub"},
    {32, "Texture/colorless"}, {33, "Texture/w"},  {-1, "Texture/colorless"},
};

TEST_F(SpineTest, FaceMaterialsAreSharedPerColourMaskWithTheTextureOfItsLetters) {
    table.OpenScreen();
    ResourceManager& cache = *FunctionInstance::resourceManager;
    for (const PathCase& c : pathCases) {
        SCOPED_TRACE(c.color);
        EXPECT_EQ(ResourceManager::TexturePath(c.color), QLatin1String(c.path));
        const auto material = cache.GetMaterialFromColor(c.color);
        EXPECT_EQ(cache.GetMaterialFromColor(c.color), material);
        EXPECT_EQ(material->shader(), u"Standard");
        const auto texture = material->mainTexture();
        // A mask without letters draws the colourless face, never a blank one.
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->path(), QString::fromLatin1(c.path));
    }
    // The cache goes by the whole mask and not by the texture: 32 and 0 draw the same picture but
    // have materials of their own.
    EXPECT_NE(cache.GetMaterialFromColor(32), cache.GetMaterialFromColor(0));
    EXPECT_NE(cache.GetMaterialFromColor(33), cache.GetMaterialFromColor(1));
}

const platform::Node* Part(const Card& card, const char* name) {
    return card.cardObject.get()->Find(QLatin1String(name));
}

// Dereferences without a check, so the node must carry a MeshRenderer that has a mesh.
const platform::Mesh& MeshOf(const platform::Node* node) {
    return *node->GetComponent<platform::MeshRenderer>()->mesh();
}

// Every triangle's visible side looks away from the card's centre.
void ExpectOutwardTriangles(const platform::Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const QVector3D a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        // The vertices are relative to the card's centre, so the middle of a triangle is also the
        // direction from the centre to it. A triangle with the normal (0, 0, -1) and its middle at
        // z = -h gives h, which is above 0; with two corners swapped it gives -h.
        const QVector3D normal = QVector3D::crossProduct(b - a, c - a);
        const QVector3D centre = (a + b + c) / 3;
        EXPECT_GT(QVector3D::dotProduct(normal, centre), 0) << "triangle " << i / 3;
    }
}

TEST_F(SpineTest, ACardIsAFaceABackAndAHiddenSelectionRing) {
    // A line after the two flags holds a name, a colour mask and a number of copies: here two
    // cards of mask 8 and one of mask 2.
    table.Open("False\nFalse\nRed,8,2\nBlue,2,1\n", 0, 0);
    // Ordered as in the file: the two red cards, then the blue one.
    QList<const Card*> cards;
    // The deck's own order depends on the shuffle, so the cards are gathered by name.
    for (const char* name : {"Red", "Blue"})
        for (const Card* card : std::as_const(FunctionInstance::deck->cards))
            if (card->name == QLatin1String(name))
                cards << card;
    ASSERT_EQ(cards.size(), 3);
    const Card& red = *cards[0];
    const platform::Node* face = Part(red, "CardFace");
    const platform::Node* back = Part(red, "CardBack");
    const platform::Node* ring = Part(red, "CardSelection");
    ASSERT_TRUE(face && back && ring);

    ExpectOutwardTriangles(MeshOf(face));
    ExpectOutwardTriangles(MeshOf(back));
    ExpectOutwardTriangles(MeshOf(ring));
    for (const QVector3D& normal : MeshOf(face).normals())
        EXPECT_TRUE(Near(normal, QVector3D(0, 0, -1)));
    EXPECT_EQ(MeshOf(face).uv().size(), 4u);
    EXPECT_TRUE(MeshOf(back).uv().empty());
    // The back closes the card on its +z side and its edges; the face closes the -z side.
    for (const QVector3D& normal : MeshOf(back).normals())
        EXPECT_GT(normal.z(), -0.5f);

    // The ring runs from 0.04 inside the card's outline to 0.04 outside, on both sides.
    float inner = 10, outer = 0;
    // The extremes of x are the inner and outer edges of the ring. An outer edge at 0.915 puts the
    // card's own edge at 0.915 - 0.04 = 0.875 and the inner edge at 0.835.
    for (const QVector3D& vertex : MeshOf(ring).vertices()) {
        inner = std::min(inner, std::abs(vertex.x()));
        outer = std::max(outer, std::abs(vertex.x()));
    }
    EXPECT_NEAR(outer - inner, 0.08f, 1e-6);
    EXPECT_NEAR(outer, 0.915f, 1e-6);
    EXPECT_FALSE(red.selected());
    EXPECT_FALSE(ring->activeSelf());

    const auto faceMaterial = [&](const Card& card) {
        return Part(card, "CardFace")->GetComponent<platform::MeshRenderer>()->material();
    };
    const auto backMaterial = [&](const Card& card) {
        return Part(card, "CardBack")->GetComponent<platform::MeshRenderer>()->material();
    };
    EXPECT_EQ(faceMaterial(*cards[0]), faceMaterial(*cards[1]));
    EXPECT_NE(faceMaterial(*cards[0]), faceMaterial(*cards[2]));
    EXPECT_EQ(faceMaterial(*cards[2])->mainTexture()->path(), u"Texture/u");
    // Faces are shared between cards of one colour but backs are not, so a change to one card's
    // back material leaves the other card's alone.
    EXPECT_NE(backMaterial(*cards[0]), backMaterial(*cards[1]));
    EXPECT_EQ(backMaterial(*cards[0])->mainTexture()->path(), u"Texture/cardBack");
    EXPECT_EQ(ring->GetComponent<platform::MeshRenderer>()->material(),
              table.engine().resources().LoadMaterial("Material/selection"));
}

// A touch ray through a card's place on the screen reaches its face object, face up or down.
TEST_F(SpineTest, TheTouchAreaCoversTheWholeCard) {
    table.Open(NumberedDeck(6), 1, 0);
    const platform::Scene& scene = table.engine().scene();
    const platform::Camera* camera = scene.mainCamera();
    for (const Card* card :
         {FunctionInstance::deck->cards.last(), FunctionInstance::hand->cards[0]}) {
        SCOPED_TRACE(card->name.toStdString());
        const QVector3D pixel = camera->WorldToScreenPoint(card->cardObject.get()->worldPosition());
        const platform::Node* hit = scene.Raycast(camera->ScreenPointToRay({pixel.x(), pixel.y()}));
        EXPECT_EQ(hit, Part(*card, "CardFace"));
    }
}

// Finds the label by its text, so card names must be unique on the table: of two equal names it
// gives the first label. Without a match it gives null.
const platform::UiElement* LabelOf(const Card& card) {
    const platform::UiElement* container = platform::Engine::Get().ui().Find("CardName");
    for (int i = 0; i < container->childCount(); ++i)
        if (const platform::Text* text = container->child(i)->text();
            text && text->text() == card.name)
            return container->child(i);
    return nullptr;
}

// Each card has one label under the container, and it moves with its card on the screen.
TEST_F(SpineTest, NameLabelsFollowTheirCards) {
    table.Open(NumberedDeck(6), 2, 0);
    EXPECT_EQ(platform::Engine::Get().ui().Find("CardName")->childCount(), 6);
    const platform::Camera* camera = table.engine().scene().mainCamera();
    Card* card = FunctionInstance::hand->cards[0];
    const auto screenPoint = [&] {
        const QVector3D point = camera->WorldToScreenPoint(card->cardObject.get()->worldPosition());
        return QPointF(point.x(), point.y());
    };
    const auto labelPoint = [&] {
        const QRectF rect = LabelOf(*card)->ScreenRect();
        return QPointF(rect.center().x(), rect.top()); // y up: the lower edge
    };
    ASSERT_NE(LabelOf(*card), nullptr);
    const QPointF before = labelPoint();
    EXPECT_NEAR(before.x(), screenPoint().x(), 0.5);
    EXPECT_NEAR(before.y(), screenPoint().y(), 0.5);

    // Moving the card within its own zone still gives it another place. The check for more than 10
    // pixels is needed because a card and a label that both stayed put would agree as well.
    FunctionInstance::hand->Move(card, FunctionInstance::hand);
    table.Frames(1);
    EXPECT_GT((labelPoint() - before).manhattanLength(), 10);
    EXPECT_NEAR(labelPoint().x(), screenPoint().x(), 0.5);
    EXPECT_NEAR(labelPoint().y(), screenPoint().y(), 0.5);
}

// A hidden label does not follow its card; shown again, it stands at its card at once,
// before any frame, wherever the card went meanwhile.
TEST_F(SpineTest, ALabelShownStandsAtItsCardAtOnce) {
    table.Open(NumberedDeck(6), 0, 0);
    const platform::Camera* camera = table.engine().scene().mainCamera();
    Card* card = FunctionInstance::deck->cards.last();
    ASSERT_NE(LabelOf(*card), nullptr);
    ASSERT_FALSE(card->cardUI()->displayed());
    // The frame passes while the label is hidden, so the label is left behind. No frame may run
    // between DisplayUI and the checks, or the usual following could hide a wrong starting place.
    card->cardObject.get()->SetLocalPosition(QVector3D(-4, 0, 3));
    table.Frames(1);
    card->DisplayUI(true);
    EXPECT_TRUE(card->cardUI()->displayed());
    const QVector3D point = camera->WorldToScreenPoint(card->cardObject.get()->worldPosition());
    const QRectF rect = LabelOf(*card)->ScreenRect();
    EXPECT_NEAR(rect.center().x(), point.x(), 0.5);
    EXPECT_NEAR(rect.top(), point.y(), 0.5);
    card->DisplayUI(false);
    EXPECT_FALSE(card->cardUI()->displayed());
}

// What a card tells of its label and selection goes with its node.
TEST_F(SpineTest, ACardWhoseNodeIsGoneHasNoLabelAndNoSelection) {
    table.Open(NumberedDeck(6), 1, 0);
    Card* card = FunctionInstance::hand->cards[0];
    card->Selected(true);
    ASSERT_TRUE(card->selected());
    ASSERT_NE(card->cardUI(), nullptr);
    EXPECT_EQ(card->cardUI()->node(), card->cardObject.get());
    // The Card outlives its node: after the frame cardObject reads as empty, and cardUI and
    // selected must answer accordingly. Selecting such a card has no effect.
    card->cardObject.get()->Destroy();
    table.Frames(1);
    EXPECT_FALSE(card->cardObject);
    EXPECT_EQ(card->cardUI(), nullptr);
    EXPECT_FALSE(card->selected());
    card->Selected(true);
    EXPECT_FALSE(card->selected());
}

} // namespace
} // namespace spine
