/*
 * Fills the menu's widgets when the screen starts and, on a button press, copies what they hold
 * into the static fields of ExecParameters before asking the engine for another screen. Start
 * looks the elements up once and keeps references, and the handlers read the fields through these.
 * The choices travel in statics because the engine destroys this screen, menu included, before it
 * builds the next. OK and Resume both ask for screen 2; Resume sets KeptGameFile::resume and takes
 * nothing from the fields.
 */
#include "menu/main_menu.h"

#include "deckfile/exec_parameters.h"
#include "deckfile/game_seed.h"
#include "deckfile/kept_game_file.h"
#include "deckfile/text_number.h"
#include "menu/deck_store.h"
#include "platform/button.h"
#include "platform/dropdown.h"
#include "platform/engine.h"
#include "platform/input_field.h"
#include "platform/text.h"

#include <functional>

using platform::Engine;
using platform::UiElement;
using platform::UiRef;

namespace {

// An element that is missing or is no button is passed over, so a screen may leave one out.
void OnClick(const QString& path, std::function<void()> action) {
    if (UiElement* element = Engine::Get().ui().Find(path); element && element->button())
        element->button()->onClick.AddListener(std::move(action));
}

// A missing field and a text that is no whole number both give nullopt, so the caller shows the
// same notice for either.
std::optional<qint32> FieldNumber(const UiRef& field) {
    const UiElement* element = field.get();
    if (!element || !element->inputField())
        return std::nullopt;
    return TextNumber::ParseWhole(element->inputField()->text());
}

} // namespace

QString MainMenu::ReadmeUrl() {
    return QStringLiteral(SOLOTABLE_README_URL);
}

void MainMenu::Start() {
    // Found first, because the folder check below and OfferResume may already have something to
    // show.
    notice_.Find(Engine::Get().ui());
    ExecParameters::deckFolder = DeckStore::FolderIn(Engine::Get().services().DataFolder());
    if (!DeckStore(ExecParameters::deckFolder).Create())
        notice_.Show(QStringLiteral("デッキのフォルダを作れません"));
    // ListDecks fills the dropdown through this reference, so it has to be set before the call.
    deckdd_ = Engine::Get().ui().FindRef(QStringLiteral("deck"));
    ListDecks();
    hand_ = Engine::Get().ui().FindRef(QStringLiteral("hand"));
    shield_ = Engine::Get().ui().FindRef(QStringLiteral("shield"));
    seed_ = Engine::Get().ui().FindRef(QStringLiteral("seed"));
    AttachButtons();
    // The notice holds one text at a time, so a problem reported here replaces the folder message
    // above.
    OfferResume();
    if (UiElement* update = Engine::Get().ui().Find(QStringLiteral("update")))
        update->AddText().SetText(QStringLiteral("ver. ") + Engine::Get().services().Version());
}

void MainMenu::Update(float dt) {
    notice_.Update(dt);
}

// Names and paths are appended in step, so a dropdown index is also the index of that deck's path:
// choosing value 1 makes TakeDeck take fileList_[1]. The lists are filled even when the dropdown
// is missing, and a second call would append every deck again.
void MainMenu::ListDecks() {
    const std::vector<DeckStore::Entry> entries = DeckStore(ExecParameters::deckFolder).List();
    for (const DeckStore::Entry& entry : entries) {
        optionList_ << entry.name;
        fileList_ << entry.path;
    }
    UiElement* element = deckdd_.get();
    if (!element || !element->dropdown())
        return;
    element->dropdown()->ClearOptions();
    element->dropdown()->AddOptions(optionList_);
    // Comes after AddOptions because SetValue clamps to the options present; on the emptied list
    // every index would become 0.
    element->dropdown()->SetValue(DeckStore::Preselected(entries, ExecParameters::deckFile));
}

void MainMenu::OfferResume() {
    resume_ = Engine::Get().ui().FindRef(QStringLiteral("Resume"));
    const QString path = KeptGameFile::PathIn(Engine::Get().services().DataFolder());
    const KeptGameFile::Check check = KeptGameFile::Inspect(path);
    resume_.SetActive(check == KeptGameFile::Check::Good);
    // A message left in KeptGameFile::notice is taken and cleared, so it shows once. A bad result
    // of the check replaces it below.
    QString problem = KeptGameFile::notice;
    KeptGameFile::notice.clear();
    if (check == KeptGameFile::Check::Damaged)
        problem = QStringLiteral("続きのゲームが壊れています (ファイルは残してあります)");
    else if (check == KeptGameFile::Check::OtherVersion)
        problem = QStringLiteral("続きのゲームは別の版のものです (ファイルは残してあります)");
    else if (check == KeptGameFile::Check::Unreadable)
        problem = QStringLiteral("続きのゲームを読めません (ファイルは残してあります)");
    if (check != KeptGameFile::Check::Good && check != KeptGameFile::Check::None)
        KeptGameFile::SetAside(path);
    if (!problem.isEmpty())
        notice_.Show(problem);
}

// The handlers capture this, so they are valid only as long as the menu lives.
void MainMenu::AttachButtons() {
    OnClick(QStringLiteral("OK"), [this] { OK(); });
    OnClick(QStringLiteral("Edit"), [this] { Edit(); });
    OnClick(QStringLiteral("Exit"), [this] { Exit(); });
    OnClick(QStringLiteral("OpenURL"), [this] { OpenURL(); });
    OnClick(QStringLiteral("Resume"), [this] { Resume(); });
}

// Without a deck the menu stays open, whereas Edit goes on and leaves deckFile as it was. The
// checks stop at the first refusal, so only one notice is raised, and the screen is requested only
// when both pass.
void MainMenu::OK() {
    if (optionList_.isEmpty())
        return;
    TakeDeck();
    if (TakeNumbers() && TakeSeed())
        Engine::Get().RequestScreen(2);
}

void MainMenu::Edit() {
    TakeDeck();
    if (TakeNumbers() && TakeSeed())
        Engine::Get().RequestScreen(1);
}

void MainMenu::Resume() {
    KeptGameFile::resume = true;
    // The switch happens at the end of the frame, so the flag is already set when the new screen
    // is built.
    Engine::Get().RequestScreen(2);
}

void MainMenu::Exit() {
    Engine::Get().services().Quit();
}

void MainMenu::OpenURL() {
    Engine::Get().services().OpenUrl(ReadmeUrl());
}

void MainMenu::TakeDeck() {
    const UiElement* element = deckdd_.get();
    if (optionList_.isEmpty() || !element || !element->dropdown())
        return;
    const int chosen = element->dropdown()->value();
    if (chosen >= 0 && chosen < fileList_.size())
        ExecParameters::deckFile = fileList_[chosen];
}

// Each number is stored as soon as it is read: with 5 in the hand field and an empty shield field,
// handNum becomes 5, shieldNum keeps its value and the caller stays on the menu.
bool MainMenu::TakeNumbers() {
    const std::optional<qint32> hand = FieldNumber(hand_);
    if (!hand) {
        notice_.Show(QStringLiteral("手札の枚数を数字で入れてください"));
        return false;
    }
    ExecParameters::handNum = *hand;
    const std::optional<qint32> shield = FieldNumber(shield_);
    if (!shield) {
        notice_.Show(QStringLiteral("シールドの枚数を数字で入れてください"));
        return false;
    }
    ExecParameters::shieldNum = *shield;
    return true;
}

// Blank deals at random; a screen without the field behaves as a blank one.
bool MainMenu::TakeSeed() {
    const UiElement* element = seed_.get();
    const QString text =
        element && element->inputField() ? element->inputField()->text() : QString();
    if (text.trimmed().isEmpty()) {
        // Drops the seed of an earlier visit, which would otherwise stay in the static field.
        ExecParameters::seed.reset();
        return true;
    }
    const std::optional<quint32> seed = GameSeed::Parse(text);
    if (!seed) {
        // The upper bound named in the notice is 2^32 - 1, the largest quint32.
        notice_.Show(QStringLiteral("シードは0から4294967295までの数字で入れてください"));
        return false;
    }
    ExecParameters::seed = seed;
    return true;
}
