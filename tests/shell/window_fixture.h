#pragma once

#include "platform/engine.h"
#include "shell/card_image_provider.h"
#include "shell/shell.h"
#include "shell/shell_services.h"
#include "shell/texture_cache.h"

#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The real window as the app builds it: engine, QML, mirrors, with a private data folder.
// Every warning Qt prints while a test runs fails that test.
class WindowFixture : public ::testing::Test {
public:
    static void InstallWarningCatcher();

protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the window on the assets folder at the given size, on screen 0.
    void Open(const QString& assetsDir, const QSize& size);
    // The same on an assets folder of its own whose only screen file is screenJson.
    void OpenScreen(const QByteArray& screenJson, const QSize& size);
    void Frames(int count);
    // A deck of cards named "カード N", one each, their colours all 32 looks in turn.
    static QByteArray NumberedDeck(int cards);
    // The data folder's one deck file, with these lines.
    void WriteDeck(const QByteArray& lines);
    // Runs a script with real input to the window, as --script does; a dump it prints goes
    // to dump_.
    void Run(const QString& script);
    QImage Grab();
    // Saves into the build's shell-shots folder, kept as test artefacts.
    void KeepScreenshot(const QImage& image, const QString& name);

    QTemporaryDir dataDir_;
    QTemporaryDir screenDir_;
    std::unique_ptr<ShellServices> services_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<QQmlApplicationEngine> qml_;
    std::unique_ptr<Shell> shell_;
    QJsonObject dump_;

    static QStringList warnings_;
};
