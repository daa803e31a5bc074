#pragma once

#include "platform/engine.h"
#include "platform/headless_services.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Failures show texts as texts. QString lives in the global namespace, so ADL finds this.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace platform {
class UiElement;
}

// The menu and the editor on the real screen files, with a data folder of their own in a
// temporary folder. User actions are posted as the shell posts them and delivered in one
// frame; each returns whether the widget took it.
class MenuFixture : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 60;

    MenuFixture();
    void SetUp() override;

    static void ResetExecParameters();

    // The temporary folder holds the data folder, so a stray write lands beside it.
    QString RootFolder() const { return root_.path(); }
    QString DataFolder() const { return root_.path() + QStringLiteral("/data"); }
    QString DeckFolder() const { return DataFolder() + QStringLiteral("/Deck"); }
    QString DeckPath(const QString& name) const;
    void WriteDeck(const QString& name, const QByteArray& bytes) const;
    QByteArray ReadDeck(const QString& name) const;
    // Every file and folder below the temporary folder, sorted, as relative paths.
    QStringList Tree() const;

    // Builds the screen and runs its first frame, in which its behaviours start.
    void Open(int screen);
    void Frames(int count, float dt = FrameTime);

    bool Press(const QString& path);
    bool Type(const QString& path, const QString& text);
    bool Choose(const QString& path, int index);
    bool SetToggle(const QString& path, bool on);

    platform::UiElement* Find(const QString& path) const;
    // The text of a label, the text of an input field or the caption of a drop-down.
    QString TextAt(const QString& path) const;
    bool IsOn(const QString& path) const;
    bool Shown(const QString& path) const;
    QStringList Options() const;
    int Chosen() const;
    // The editor's rows top to bottom, each as its deck file line would hold it, all three
    // faces of a hyperdimension row included: "card:Card A,8,4", "hd:A,1,B,3,,0,3".
    QStringList Rows() const;

    QTemporaryDir root_;
    platform::HeadlessServices services_;
    platform::Engine engine_;

private:
    bool Act(std::function<bool()> action);
};
