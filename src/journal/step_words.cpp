#include "journal/step_words.h"

#include <QStringView>

namespace {

struct Words {
    QStringView action;
    // After the target card's name, or "カード" when there was none.
    QStringView onCard;
    // The words of a step that does not act on the target card.
    QStringView alone;
};

const Words words[] = {
    {u"Reset", u"", u"リセットして配り直し"},
    {u"Replay", u"", u"同じ配りで配り直し"},
    {u"OtherButton/TurnStart", u"", u"ターン開始"},
    {u"OtherButton/Top2Graveyard", u"", u"山札の上を墓地へ"},
    {u"OtherButton/Top2Mana", u"", u"山札の上をマナへ"},
    {u"OtherButton/Shuffle", u"", u"山札をシャッフル"},
    {u"OtherButton/DisplayGlaveyard", u"", u"墓地を一覧"},
    {u"OtherButton/DisplayDeck", u"", u"山札を一覧"},
    {u"OtherButton/DisplayObject", u" のゾーンを一覧", u""},
    {u"OtherButton/UntapCreature", u"", u"場をアンタップ"},
    {u"OtherButton/UntapMana", u"", u"マナをアンタップ"},
    {u"OtherButton/Seal", u" を封印", u""},
    {u"OtherButton/Grave2Deck", u"", u"墓地を山札に戻してシャッフル"},
    {u"OtherButton/CombineCard", u" を合体", u""},
    {u"OtherButton/Awake", u" を覚醒", u""},
    {u"OtherButton/OpenSpecial", u"", u"特殊コマンドを開く"},
    {u"MoveButton/Move2BZ", u" をバトルゾーンへ", u""},
    {u"MoveButton/Move2MZ", u" をマナへ", u""},
    {u"MoveButton/Move2GZ", u" を墓地へ", u""},
    {u"MoveButton/Move2HZ", u" を手札へ", u""},
    {u"MoveButton/Move2SZ", u" をシールドへ", u""},
    {u"MoveButton/Move2DT", u" を山札の上へ", u""},
    {u"MoveButton/Move2DB", u" を山札の下へ", u""},
    {u"MoveButton/OverlayS", u" をシールドに重ねる", u""},
    {u"MoveButton/OverlayC", u" をクリーチャーに重ねる", u""},
    {u"SpecialButton/Evo", u" で進化", u""},
    {u"SpecialButton/ManaEvo", u" でマナ進化", u""},
    {u"SpecialButton/GraveEvo", u" で墓地進化", u""},
    {u"SpecialButton/HandEvo", u" で手札進化", u""},
    {u"SpecialButton/Mugetu", u"", u"無月の門"},
    {u"Special/Close", u"", u"特殊コマンドを閉じる"},
    {u"CardTable/Select", u"", u"選んだカードで決定"},
    {u"Combine/do/OK", u" を合体", u""},
    {u"Overlay/do/OK", u" を重ねる", u""},
    {u"double touch", u" をダブルタッチ", u""},
};

// The action is the whole text or its start before a blank; the rest is the card's name.
bool Splits(const QString& text, QStringView action, QString* card) {
    if (!text.startsWith(action))
        return false;
    if (text.size() == action.size()) {
        card->clear();
        return true;
    }
    if (text[action.size()] != u' ')
        return false;
    *card = text.mid(action.size() + 1);
    return true;
}

QStringView ActionOf(const QString& text) {
    QString card;
    for (const Words& one : words)
        if (Splits(text, one.action, &card))
            return one.action;
    return {};
}

} // namespace

QString StepWords::Phrase(const QString& stepText) {
    QString card;
    for (const Words& one : words) {
        if (!Splits(stepText, one.action, &card))
            continue;
        // The target card stays named in the step of a button that does not use it.
        if (one.onCard.isEmpty())
            return one.alone.toString();
        return (card.isEmpty() ? QStringLiteral("カード") : card) + one.onCard.toString();
    }
    return stepText;
}

bool StepWords::BeginsTurn(const QString& stepText) {
    return ActionOf(stepText) == u"OtherButton/TurnStart";
}

bool StepWords::BeginsGame(const QString& stepText) {
    const QStringView action = ActionOf(stepText);
    return action == u"Reset" || action == u"Replay";
}
