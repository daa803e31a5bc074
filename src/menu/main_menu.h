#pragma once

#include "menu/notice.h"
#include "platform/component.h"
#include "platform/ui_ref.h"

#include <QString>
#include <QStringList>

// Screen 0, where the app starts: the deck folder made and listed, the deck and the hand
// and shield numbers chosen, and the way to the play table, the editor, the read-me page
// and out.
class MainMenu : public platform::Behaviour {
public:
    // The address of the read-me page, a setting of the build.
    static QString ReadmeUrl();

    void Start() override;
    // Only the notice's time: the menu itself does nothing per frame.
    void Update(float dt) override;

    void OK();
    void Edit();
    // Opens the play table with the kept game, as it was.
    void Resume();
    void Exit();
    void OpenURL();

private:
    void ListDecks();
    // Shows Resume when a kept game is there and whole; sets a bad one aside with a notice.
    void OfferResume();
    void AttachButtons();
    // Takes the deck chosen, when there is one.
    void TakeDeck();
    // Takes both numbers; false at the first that is not a whole number.
    bool TakeNumbers();
    // Takes the seed field: empty for none; false, with a notice, when it is no seed.
    bool TakeSeed();

    QStringList optionList_;
    QStringList fileList_;
    platform::UiRef deckdd_;
    platform::UiRef hand_;
    platform::UiRef shield_;
    platform::UiRef seed_;
    platform::UiRef resume_;
    Notice notice_;
};
