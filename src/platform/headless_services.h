#pragma once

#include "services.h"

#include <optional>

namespace platform {

// Services without a display: quitting and opening a page are only recorded, and the
// clock is advanced by the frame loop's time steps.
class HeadlessServices : public Services {
public:
    HeadlessServices(QString dataFolder, std::optional<quint32> seed);

    void Quit() override { quitRequested_ = true; }
    void OpenUrl(const QString& url) override { openedUrl_ = url; }
    QString Version() const override;
    QString DataFolder() const override { return dataFolder_; }
    double Clock() const override { return clock_; }
    RandomSource& Random() override { return random_; }

    void AdvanceClock(double seconds) { clock_ += seconds; }
    bool quitRequested() const { return quitRequested_; }
    const QString& openedUrl() const { return openedUrl_; }

    // The system's private data folder for this app, where --data-dir is not given.
    static QString DefaultDataFolder();
    // Without a seed one is drawn from the system, so the state can still be kept.
    static RandomSource MakeRandom(std::optional<quint32> seed);

private:
    QString dataFolder_;
    RandomSource random_;
    double clock_ = 0;
    bool quitRequested_ = false;
    QString openedUrl_;
};

} // namespace platform
