#pragma once

#include "core/events/IGameMessenger.h"
#include "engine/runtime/TypeInfo.h"
#include "util/DateTime.h"

namespace QFN {

/// The clock of every timer, event and cooldown, which the player cannot move by setting the device's date. Resolved
/// from the global context.
class ITimeController {
public:
    virtual ~ITimeController() = default;

    /// Unix seconds, with their fraction.
    [[nodiscard]] virtual double CurrentTimeStamp() const = 0;
    [[nodiscard]] virtual DateTime GetCurrentDateTime() const = 0;
    /// Between the UTC dates of the install and of the last reply.
    [[nodiscard]] virtual int DaysSinceInstall() const = 0;
};

/// The time of the server's last reply, plus what the app has run since. Before the first reply, and after a lost
/// connection, it starts from the device's time, but never goes back to it. Owned by the global context, and subscribed
/// to TimeManagerMessage.
class TimeManager : public Object, public ITimeController, public IGameMessageListener {
public:
    TimeManager();

    /// What conditions know as "time".
    static void Describe(TypeBuilder<TimeManager>& type);

    void Update(double unscaledDeltaTime) { _timeLapse += unscaledDeltaTime; }
    void OnMessage(const IGameMessage& message) override;

    [[nodiscard]] double CurrentTimeStamp() const override { return _lastServerTimeStamp + _timeLapse; }
    [[nodiscard]] DateTime GetCurrentDateTime() const override;
    /// Its calendar fields show the local wall-clock time.
    [[nodiscard]] DateTime GetCurrentLocalDateTime() const;
    [[nodiscard]] int DaysSinceInstall() const override;

    [[nodiscard]] double LastServerTimeStamp() const { return _lastServerTimeStamp; }
    /// The clock runs on from there.
    void SetLastServerTimeStamp(double timeStamp);
    /// Moves the clock to that time only if it is later: the device's time where no server told one, and the time of
    /// the saved game at login. So a date set back on the device never takes the clock back.
    void MoveForwardTo(double timeStamp);

    /// With two decimals. The device's is its local wall-clock time.
    [[nodiscard]] std::string CurrentTimeStampString() const;
    [[nodiscard]] std::string LastServerTimeStampString() const;
    [[nodiscard]] static std::string DeviceTimeStampString();

    /// Unix seconds, from the saved game.
    double InstallDate = 0;

private:
    double _lastServerTimeStamp;
    double _timeLapse = 0;
};

/// What a TimeManagerMessage carries to the clock.
class TimeCommand {
public:
    virtual ~TimeCommand() = default;
    virtual void Execute(TimeManager& timeManager) = 0;
};

class UpdateServerTime : public TimeCommand {
public:
    explicit UpdateServerTime(int64_t newTime) : _newTime(newTime) {}
    void Execute(TimeManager& timeManager) override {
        timeManager.SetLastServerTimeStamp(static_cast<double>(_newTime));
    }

private:
    int64_t _newTime;
};

/// The device's time, after a command that no server answered.
class UpdateDeviceTime : public TimeCommand {
public:
    explicit UpdateDeviceTime(int64_t newTime) : _newTime(newTime) {}
    void Execute(TimeManager& timeManager) override { timeManager.MoveForwardTo(static_cast<double>(_newTime)); }

private:
    int64_t _newTime;
};

}  // namespace QFN
