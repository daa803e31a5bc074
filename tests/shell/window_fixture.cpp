/*
 * Builds the real window for a test, drives it frame by frame and takes it down again, failing the
 * test on warnings gathered meanwhile. Open wires services, engine, QML and shell together in
 * order of dependence, and TearDown releases the last three in reverse. Frames, Run and Grab need
 * a window that Open or OpenScreen has made. The warning list is static because Qt's message
 * handler is a plain function for the whole process.
 */
#include "window_fixture.h"

#include "journal/journal_behaviours.h"
#include "script/script_parser.h"
#include "script/script_runner.h"
#include "shell/shell_driver.h"
#include "table/table_behaviours.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQuickWindow>

QStringList WindowFixture::warnings_;

void WindowFixture::InstallWarningCatcher() {
    // Warnings, critical and fatal messages count against the test; debug and info ones are only
    // printed.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings_ << message;
        fprintf(stderr, "%s\n", qPrintable(message));
    });
}

void WindowFixture::SetUp() {
    // Messages from before this test, such as those of the program's start, are not held against
    // it.
    warnings_.clear();
    ASSERT_TRUE(dataDir_.isValid());
}

void WindowFixture::TearDown() {
    // Items the mirror discarded go before the QML engine they were made with.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell_.reset();
    qml_.reset();
    engine_.reset();
    // Checked last, so that warnings printed while the window is destroyed count too.
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join(u'\n').toStdString();
}

void WindowFixture::Open(const QString& assetsDir, const QSize& size) {
    services_ = std::make_unique<ShellServices>(dataDir_.path(), 7);
    engine_ = std::make_unique<platform::Engine>(*services_, assetsDir);
    // The behaviours must be known to the engine before LoadScreen builds a screen that may name
    // them.
    RegisterTableBehaviours(engine_->behaviours());
    RegisterJournalBehaviours(engine_->behaviours());
    engine_->SetViewport(size);
    engine_->LoadScreen(0);
    textures_ = std::make_unique<TextureCache>();
    qml_ = std::make_unique<QQmlApplicationEngine>();
    // The QML engine owns the provider, which is built on textures_; that cache therefore has to
    // outlive qml_, and TearDown leaves it alone.
    qml_->addImageProvider(QStringLiteral("cards"), new CardImageProvider(*textures_));
    qml_->setInitialProperties(
        {{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}});
    qml_->load(QUrl(QStringLiteral("qrc:/qt/qml/Solotable/qml/Main.qml")));
    // QQmlApplicationEngine::load returns nothing, so a file that failed to load shows only as an
    // empty list of root objects.
    ASSERT_FALSE(qml_->rootObjects().isEmpty());
    shell_ = std::make_unique<Shell>(*engine_, *qml_, *textures_);
    // The context does not take ownership: shell_ stays the only owner.
    qml_->rootContext()->setContextProperty(QStringLiteral("shell"), shell_.get());
    EXPECT_EQ(shell_->window()->size(), size) << "the window was not made at its size";
    Frames(3);
}

void WindowFixture::OpenScreen(const QByteArray& screenJson, const QSize& size) {
    ASSERT_TRUE(QDir(screenDir_.path()).mkpath("screens"));
    // The name matters: Open loads screen 0, so the JSON has to be that screen's file.
    QFile file(screenDir_.filePath("screens/screen0.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(screenJson);
    file.close();
    Open(screenDir_.path(), size);
}

void WindowFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        shell_->RunFrame(1.0f / 60);
        QCoreApplication::processEvents();
        // processEvents does not by itself carry out deleteLater here, so the deletions are sent
        // by hand and discarded items go within the frame.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QByteArray WindowFixture::NumberedDeck(int cards) {
    QByteArray lines = "False\nFalse\n";
    // The second field cycles through 0 to 31: card 31 gets 31 and card 32 gets 0 again.
    for (int i = 0; i < cards; ++i)
        lines += QStringLiteral("カード %1,%2,1\n").arg(i).arg(i % 32).toUtf8();
    return lines;
}

void WindowFixture::WriteDeck(const QByteArray& lines) {
    QDir(dataDir_.path()).mkpath("Deck");
    QFile deck(dataDir_.filePath("Deck/a.txt"));
    ASSERT_TRUE(deck.open(QIODevice::WriteOnly));
    ASSERT_EQ(deck.write(lines), lines.size());
}

void WindowFixture::Run(const QString& script) {
    ShellDriver driver(*shell_, *services_);
    script::ScriptRunner runner(driver);
    // Each dump replaces the one before, so a script that dumps twice leaves the second in dump_.
    runner.SetStandardOutput(
        [this](const QByteArray& json) { dump_ = QJsonDocument::fromJson(json).object(); });
    runner.Run(script::ScriptParser::Parse(script));
}

QImage WindowFixture::Grab() {
    return shell_->window()->grabWindow();
}

void WindowFixture::KeepScreenshot(const QImage& image, const QString& name) {
    QDir().mkpath(QStringLiteral(SOLOTABLE_SHOTS_DIR));
    image.save(QStringLiteral(SOLOTABLE_SHOTS_DIR "/") + name + QStringLiteral(".png"));
}
