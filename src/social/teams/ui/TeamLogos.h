// A team's logo: the catalogue that turns a logo uid into pictures, the widget that draws one, and the picker.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class Button;
class Image;
class Template;

/// Every logo a team can take, as the data asset "TeamsLogoConfig". The server keeps only the uid.
class TeamsLogoConfig {
public:
    struct TeamLogoConfig {
        static void Describe(TypeBuilder<TeamLogoConfig>& type);

        std::string Uid;
        Asset<Sprite> Logo;
        Asset<Sprite> Background;
    };

    static void Describe(TypeBuilder<TeamsLogoConfig>& type);

    /// The entry of that uid, exactly; the fallback for an empty or unknown one.
    [[nodiscard]] const TeamLogoConfig& GetTeamLogoConfig(std::string_view uid) const;
    /// The fallback outside the list.
    [[nodiscard]] const TeamLogoConfig& GetTeamLogConfigByIndex(int index) const;
    /// Logs each entry that has no picture at all.
    void Validate() const;

    std::vector<TeamLogoConfig> TeamLogoConfigs;
    TeamLogoConfig FallbackTeamLogoConfig;
};

/// Draws one logo: its background and its emblem, each only when the entry has it.
class TeamLogoView : public Component {
public:
    static void Describe(TypeBuilder<TeamLogoView>& type);

    void Setup(const TeamsLogoConfig::TeamLogoConfig& teamLogoConfig);
    void Setup(std::string_view uid);
    void SetClickCallback(std::function<void()> clickCallback) { _clickCallback = std::move(clickCallback); }

protected:
    void OnStart() override;

private:
    Ref<Button> _actionButton;
    Asset<TeamsLogoConfig> _teamsLogoConfig = "TeamsLogoConfig";
    Ref<Image> _backgroundImage, _logoImage;
    std::function<void()> _clickCallback;
};

/// The grid of logos that the team form opens; a tap answers the logo's uid and closes it.
class TeamLogoSelectionScreen : public Component {
public:
    static void Describe(TypeBuilder<TeamLogoSelectionScreen>& type);

    void Setup(std::function<void(const std::string&)> logoSelectedCallback) {
        _logoSelectedCallback = std::move(logoSelectedCallback);
    }
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

protected:
    void OnStart() override;

private:
    Asset<TeamsLogoConfig> _teamsLogoConfig = "TeamsLogoConfig";
    Ref<Button> _closeButton;
    Asset<Template> _logoViewTemplate, _rowTemplate;
    Ref<Node> _gridRoot;
    int _rowLength = 4;
    std::function<void(const std::string&)> _logoSelectedCallback;
};

}  // namespace QFN
