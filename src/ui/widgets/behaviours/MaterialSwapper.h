#pragma once

#include <vector>

#include "engine/render/Drawable.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

/// Switches a property of some components between the values that they had and one other. A field of a view.
template <class TComponent, class TValue>
class PropertySwapper {
public:
    static void Describe(TypeBuilder<PropertySwapper>& type) { QFN_MEMBERS(_newValue, _components); }

    virtual ~PropertySwapper() = default;

    /// Only the first call counts, and a first switch makes it.
    void StoreOriginalValues() {
        if (std::exchange(_originalValueStored, true)) return;
        for (const auto& component : _components)
            _originalValues.push_back(component ? GetValue(*component) : TValue());
    }

    void SetValue(bool setNew) {
        StoreOriginalValues();
        for (size_t i = 0; i < _components.size(); ++i)
            if (_components[i]) PutValue(*_components[i], setNew ? _newValue : _originalValues[i]);
    }
    void SetNewValue() { SetValue(true); }
    void SetOriginalValue(bool setOriginal = true) { SetValue(!setOriginal); }

protected:
    TValue _newValue{};

private:
    [[nodiscard]] virtual TValue GetValue(const TComponent& component) const = 0;
    virtual void PutValue(TComponent& component, const TValue& value) const = 0;

    std::vector<Ref<TComponent>> _components;
    std::vector<TValue> _originalValues;
    bool _originalValueStored = false;
};

/// The locked look: `_greyed: {_components: [$icon, $label]}`. The other material is grey unless the template gives
/// one.
class MaterialSwapper : public PropertySwapper<Drawable, Material> {
public:
    MaterialSwapper() { _newValue.SetFloat("_Grey", 1); }

private:
    [[nodiscard]] Material GetValue(const Drawable& graphic) const override { return graphic.material; }
    void PutValue(Drawable& graphic, const Material& value) const override { graphic.material = value; }
};

}  // namespace QFN
