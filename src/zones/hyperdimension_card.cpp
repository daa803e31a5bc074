/*
 * Builds one card with two or three faces from a deck line and switches between them. The colours
 * are checked first, then a node is made for each face, then the label, and last the card enters
 * the hyperdimension zone. Names, colours and face nodes share one index, and faceNum picks the
 * entry that is shown.
 */
#include "zones/hyperdimension_card.h"

#include "cards/card_ui.h"
#include "cards/function_instance.h"
#include "cards/resource_manager.h"
#include "deckfile/text_number.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "zones/hyperdimension.h"

#include <stdexcept>

// The colours are read before the base part makes its node, so a bad one leaves nothing.
HyperdimensionCard::HyperdimensionCard(const QStringList& data)
    : HyperdimensionCard(data, FaceColors(data)) {}

HyperdimensionCard::HyperdimensionCard(const QStringList& data, QList<qint32> faceColors)
    : colors(std::move(faceColors)) {
    for (qsizetype i = 0; i < colors.size(); ++i) {
        names << data[2 * i];
        AttachFace(colors[i], i == 0);
    }
    name = names[0];
    color = colors[0];
    AttachLabel();
    // The zone comes last because adding the card may pose it and show its label, which needs both
    // to exist.
    if (FunctionInstance::hyperdimension)
        FunctionInstance::hyperdimension->AddCard(this);
}

QList<qint32> HyperdimensionCard::FaceColors(const QStringList& data) {
    // Integer division drops an odd trailing field: seven fields give three faces, and the seventh
    // is not read as a colour.
    const qsizetype faceCount = data.size() / 2;
    if (faceCount < 2)
        throw std::invalid_argument("a multi-face card needs two faces");
    QList<qint32> faceColors;
    for (qsizetype i = 0; i < faceCount; ++i) {
        const std::optional<qint32> faceColor = TextNumber::ParseWhole(data[2 * i + 1]);
        if (!faceColor)
            throw std::invalid_argument("face colour is not a whole number");
        faceColors << *faceColor;
    }
    return faceColors;
}

void HyperdimensionCard::AttachFace(qint32 faceColor, bool shown) {
    platform::Node* face = platform::Engine::Get().scene().CreateNode(QStringLiteral("face"));
    const auto material = FunctionInstance::resourceManager
                              ? FunctionInstance::resourceManager->GetMaterialFromColor(faceColor)
                              : nullptr;
    CreateCardFaceObject(material)->SetParent(face, false);
    face->SetParent(cardObject.get(), false);
    face->SetActive(shown);
    faces << face->ref();
}

void HyperdimensionCard::Flip() {
    if (faceNum == 0)
        ShowFace(1);
    else if (faceNum == 1)
        ShowFace(HasThreeFaces() ? 2 : 0);
    else
        ShowFace(0);
}

// Differs from Flip only on the third face: from face 2 this goes back to 1, where Flip goes to 0.
// With two faces both just alternate.
void HyperdimensionCard::Awake() {
    if (faceNum == 1)
        ShowFace(HasThreeFaces() ? 2 : 0);
    else
        ShowFace(1);
}

void HyperdimensionCard::ShowFace(qint32 next) {
    // The old face is hidden while faceNum still points at it; after the assignment its index
    // would be lost.
    faces[faceNum].SetActive(false);
    faceNum = next;
    faces[faceNum].SetActive(true);
    name = names[faceNum];
    color = colors[faceNum];
    if (CardUI* label = cardUI())
        label->Rename(name);
}
