#pragma once

#include "config/serializers/BaseSerializer.h"
#include "config_tables/Table.h"

namespace QFN {

/// Opens the root table `T` of a buffer. One that fails verification is logged and gives the empty view; so, silently,
/// do a missing file and a text that is not Base64.
class FlatbufferSerializer : public BaseSerializer {
public:
    template <class T>
    [[nodiscard]] static T DeserializeBytes(Bytes bytes) {
        T root;
        TryDecode(FullName(typeid(T)), [&] { root = FBConfig::GetRootAs<T>(std::move(bytes)); });
        return root;
    }
    template <class T>
    [[nodiscard]] static T DeserializeBase64String(std::string_view configBase64) {
        return DeserializeAny<T>(FromBase64(configBase64));
    }
    template <class T>
    [[nodiscard]] static T DeserializeFile(const Path& filePath) {
        return DeserializeAny<T>(ReadBytesFromFile(filePath));
    }
    template <class T>
    [[nodiscard]] static Promise<T> DeserializeFileAsync(const Path& filePath) {
        return ReadBytesFromFileAsync(filePath).Then(Owner::Forever(), &DeserializeAny<T>);
    }

private:
    template <class T>
    static T DeserializeAny(std::optional<Bytes> bytes) {
        return bytes ? DeserializeBytes<T>(std::move(*bytes)) : T();
    }
};

}  // namespace QFN
