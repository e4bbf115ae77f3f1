#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "engine/scene/Component.h"
#include "util/FixedSizeQueue.h"

// The developers' text console: a line names a command and an argument, and a registered handler acts on the scene.
namespace QFN {

class Button;
class IEventDispatcher;
class InputConsoleView;
class InputField;
class Text;
struct OpenConsoleClicked;

/// One command of the console.
class ConsoleHandlerBase {
public:
    virtual ~ConsoleHandlerBase() = default;

    [[nodiscard]] virtual std::string CommandName() const = 0;
    /// Other names to register it under, in place of CommandName.
    [[nodiscard]] virtual std::vector<std::string> Aliases() const = 0;
    /// What the console shows after the echoed line. `argument` is empty when the line has none.
    virtual std::string Handle(const std::optional<std::string>& argument, InputConsoleView* caller) = 0;
    [[nodiscard]] virtual int WordsCountAllowed() const { return 2; }

    /// Not empty, and of at most WordsCountAllowed words.
    bool IsValidArgument(const std::optional<std::string>& argument, std::string& reason, int& spacesCount) const;
};

/// Switches the inactive nodes of a name on: "Name" for all, "Name first" for the first in scene order.
class ActivateGoConsoleHandler : public ConsoleHandlerBase {
public:
    [[nodiscard]] std::string CommandName() const override { return "actgo"; }
    [[nodiscard]] std::vector<std::string> Aliases() const override { return {}; }
    std::string Handle(const std::optional<std::string>& argument, InputConsoleView* caller) override;
};

/// Switches the active nodes of a name off, as ActivateGoConsoleHandler switches them on.
class DeactivateGoConsoleHandler : public ConsoleHandlerBase {
public:
    [[nodiscard]] std::string CommandName() const override { return "deactgo"; }
    [[nodiscard]] std::vector<std::string> Aliases() const override { return {}; }
    std::string Handle(const std::optional<std::string>& argument, InputConsoleView* caller) override;
};

class HelpConsoleHandler : public ConsoleHandlerBase {
public:
    [[nodiscard]] std::string CommandName() const override { return "help"; }
    [[nodiscard]] std::vector<std::string> Aliases() const override {
        return {"--?", "-?", "?", "--help", "-help", "help"};
    }
    std::string Handle(const std::optional<std::string>& argument, InputConsoleView* caller) override;
};

/// The commands, by name. A service of the global context, in a debug build only.
class InputConsole : public ContextService {
public:
    void InitializeByContext(IContext& context) override { _commandHandlerMap.clear(); }

    /// This game ships with none.
    void AddDefaultHandlers() {}
    /// A later handler of a name replaces the earlier one.
    void AddHandler(std::shared_ptr<ConsoleHandlerBase> handler);
    /// The lines to record: the trimmed input and the handler's answer. An unknown command is logged, and records
    /// nothing.
    [[nodiscard]] std::vector<std::string> Execute(const std::string& inputText, InputConsoleView* caller);

private:
    std::map<std::string, std::shared_ptr<ConsoleHandlerBase>> _commandHandlerMap;
};

/// The console's window: an input line, an enter button and the history of the last 50 lines. Opens and closes on
/// OpenConsoleClicked.
class InputConsoleView : public Component, public IContextInitializable, public IContextReleasable {
public:
    static constexpr int HistorySize = 50;

    static void Describe(TypeBuilder<InputConsoleView>& type);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    void OpenConsoleHandler(const OpenConsoleClicked& event);
    void CloseButtonHandler() { HideConsole(); }
    void HideConsole() { SetActive(false); }
    void EnterButtonHandler();

private:
    std::vector<Ref<Button>> _closeButtons;
    Ref<InputField> _inputField;
    Ref<Button> _enterButton;
    Ref<Text> _consoleText;
    Service<IEventDispatcher> _eventDispatcher;
    Service<InputConsole> _inputConsole;
    FixedSizeQueue<std::string> _fixedSizeQueue{HistorySize};
};

}  // namespace QFN
