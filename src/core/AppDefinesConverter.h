#pragma once

#include <string_view>

#include "base/Enum.h"
#include "config_catalog/BundleVersion.h"

namespace QFN {

QFN_ENUM(EnvType, int, Dev, Staging, Prod);

/// What kind of build this is, and which servers it talks to. The CMake option TAMSPRIG_DEBUG turns on the first three
/// switches. The game only reads them; tests and developers' programs may set them before the start-up.
class AppDefinesConverter {
public:
    static bool QfnDebug;
    static bool QfnLog;
    static bool Cheats;

    static inline bool EditorBuild = false;
    static inline bool StandaloneBuild = false;
    static inline bool IosBuild = false;
    static inline bool AndroidBuild = true;
    static inline bool IphoneBuild = false;
    static inline bool ConfigCheck = false;
    /// Server commands are answered on the spot instead of being sent.
    static inline bool RpcCommandFakeServer = false;
    static inline bool AppsFlyerEnabled = true;
    static inline bool AmplitudeLogs = false;
    static inline bool CloudBuild = true;
    static inline bool QfnLine = false;
    static inline bool QfnAdsTestAndNotProd = false;

    [[nodiscard]] static bool MobileNotEditor() { return !EditorBuild && (AndroidBuild || IosBuild); }
    [[nodiscard]] static bool Prod() { return _selectedEnvType == EnvType::Prod; }
    [[nodiscard]] static bool Staging() { return _selectedEnvType == EnvType::Staging; }

    static void SelectEnvType(EnvType env) { _selectedEnvType = env; }
    static void ReadLastSelectedEnvType();
    static void CacheLastUsedEnvType();
    [[nodiscard]] static bool WasEnvTypeChanged() { return _previousSelectedEnvType != _selectedEnvType; }

private:
    static constexpr std::string_view PrefsKey = "LastSelectedEnvType";

    static inline EnvType _previousSelectedEnvType = EnvType::Dev;
    static inline EnvType _selectedEnvType = EnvType::Prod;
};

namespace AppConstants {

inline constexpr int DefaultFrameRate = 60;
inline constexpr int Match3FrameRate = 60;

}  // namespace AppConstants

}  // namespace QFN
