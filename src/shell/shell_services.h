#pragma once

#include "platform/services.h"

#include <QElapsedTimer>
#include <optional>

// The services of the real app: quitting ends the event loop, pages open in the system's
// browser.
class ShellServices : public platform::Services {
public:
    ShellServices(QString dataFolder, std::optional<quint32> seed);

    void Quit() override;
    void OpenUrl(const QString& url) override;
    QString Version() const override;
    QString DataFolder() const override { return dataFolder_; }
    double Clock() const override { return clock_.elapsed() / 1000.0; }
    platform::RandomSource& Random() override { return random_; }
    bool quitRequested() const { return quitRequested_; }

private:
    QString dataFolder_;
    platform::RandomSource random_;
    QElapsedTimer clock_;
    bool quitRequested_ = false;
};
