/*
 * Checks that reading screens and templates ahead changes when files are read, but not what a load
 * gives or how it fails. Each test writes a small assets folder of its own with a good screen, a
 * broken one and a template. Loads then go through a screen loader on top of the resources, with
 * and without the preload.
 */
#include "platform/behaviour_factory.h"
#include "platform/resources.h"
#include "platform/screen_loader.h"
#include "platform/ui.h"
#include "platform/ui_element.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

class ResourcesPreload : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a half-made folder.
    void SetUp() override {
        ASSERT_TRUE(QDir(assets_.path()).mkpath(QStringLiteral("screens")));
        ASSERT_TRUE(QDir(assets_.path()).mkpath(QStringLiteral("templates")));
        Write(QStringLiteral("screens/screen0.json"),
              R"({"ui": [{"name": "Menu", "children": [{"name": "OK", "button": {}}]}]})");
        // The text stops inside the array, so it is not valid JSON and screen 1 cannot be built.
        Write(QStringLiteral("screens/screen1.json"), "{\"ui\": [");
        Write(QStringLiteral("templates/Row.json"), R"({"name": "Row", "text": {"text": "行"}})");
    }

    void Write(const QString& path, const QByteArray& bytes) {
        QFile file(assets_.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Returns the message of a failed load, or an empty string when the load succeeds. Other kinds
    // of exception pass through and fail the test.
    std::string LoadError(Resources& resources, int index) {
        try {
            ScreenLoader(resources, behaviours_).Load(index);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return {};
    }

    QTemporaryDir assets_;
    BehaviourFactory behaviours_;
};

// Read ahead: the files may go afterwards, the screen and the template are built all the same.
TEST_F(ResourcesPreload, ScreensAndTemplatesAreReadAhead) {
    Resources resources(assets_.path());
    resources.Preload();
    // With the files gone, a later read from disk would fail. The removals are asserted because a
    // file left behind could let the test pass without the preload.
    ASSERT_TRUE(QFile::remove(assets_.filePath(QStringLiteral("screens/screen0.json"))));
    ASSERT_TRUE(QFile::remove(assets_.filePath(QStringLiteral("templates/Row.json"))));

    const auto screen = ScreenLoader(resources, behaviours_).Load(0);
    const UiElement* ok = screen->ui->Find(QStringLiteral("Menu/OK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_NE(ok->button(), nullptr);
    // The name resolves to templates/Row.json, the one template in the folder.
    EXPECT_NE(resources.LoadUiTemplate(QStringLiteral("Prefab/Row")), nullptr);
}

// A broken or missing screen fails at its load with the same words as without the preload.
TEST_F(ResourcesPreload, WhatFailsFailsAtItsLoadAsBefore) {
    Resources cold(assets_.path());
    const std::string broken = LoadError(cold, 1);
    const std::string missing = LoadError(cold, 7);
    // Looking for the file name also shows that both loads did fail; two empty strings would
    // otherwise match below.
    ASSERT_NE(broken.find("screen1.json"), std::string::npos) << broken;
    ASSERT_NE(missing.find("screen7.json"), std::string::npos) << missing;

    Resources preloaded(assets_.path());
    // The broken screen is already in the folder, so the preload has to get past it without
    // throwing.
    preloaded.Preload();
    EXPECT_EQ(LoadError(preloaded, 1), broken);
    EXPECT_EQ(LoadError(preloaded, 7), missing);
    // Screen 0 still loads after the two failures on the same resources.
    EXPECT_EQ(LoadError(preloaded, 0), "");
}

} // namespace
} // namespace platform
