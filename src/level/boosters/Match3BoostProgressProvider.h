#pragma once

namespace QFN {

/// Where the super boost keeps its meter.
class IMatch3BoostProgressProvider {
public:
    virtual ~IMatch3BoostProgressProvider() = default;
    [[nodiscard]] virtual float GetValue() const = 0;
    virtual void SetValue(float value) = 0;
};

/// Keeps it for one level only. Owned by the level's controller.
class Match3BoostProgressProvider : public IMatch3BoostProgressProvider {
public:
    float GetValue() const override { return _value; }
    void SetValue(float value) override { _value = value; }

private:
    float _value = 0;
};

using M3EditorBoostProgressProvider = Match3BoostProgressProvider;

}  // namespace QFN
