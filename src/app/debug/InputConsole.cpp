/*
 * Runs typed debug commands. The view passes the text of its input field to the console, which
 * splits off the command word, finds the handler in its map and returns the lines to record. The
 * view queues them and rebuilds the whole history from the queue. Handlers have to be added after
 * the console's own InitializeByContext, which empties the map.
 */
#include "app/debug/InputConsole.h"

#include "base/Log.h"
#include "base/Strings.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/ui/InputField.h"

namespace QFN {
namespace {

// A fixed text, not built from the handler map, so a change of the commands has to be made here
// too.
constexpr std::string_view HelpText =
    "--help\n-help\nhelp\n--?\n-?\n? : print list of commands\nactgo [first|all] : activate gameobject\ndeactgo "
    "[first|all] : deactivate gameobject\ncrawler [optional timescale] : start autoplay crawler bot";

/// Every node of the scene, each root before its subtree, active or not.
std::vector<Node*> FindAllNodes() {
    std::vector<Node*> nodes;
    for (Node* root : System<Scene>().Roots()) root->ForEachInTree([&](Node& node) { nodes.push_back(&node); });
    return nodes;
}

/// The work of actgo and deactgo, which switch the nodes whose own flag is not `on` yet.
std::string SwitchNodes(const ConsoleHandlerBase& handler, const std::optional<std::string>& argument, bool on) {
    std::string reason;
    int spaces = 0;
    if (!handler.IsValidArgument(argument, reason, spaces)) return reason;

    std::string name = *argument, mode = "all";
    // "Tree first" gives the name "Tree" and the mode "first", and "Tree" alone keeps the mode
    // "all". The name ends at the first space, so a node with a space in its name cannot be
    // addressed.
    if (const auto space = argument->find(' '); space != std::string::npos) {
        name = argument->substr(0, space);
        mode = argument->substr(space + 1);
    }
    if (mode != "first" && mode != "all")
        return handler.CommandName() + " got wrong argument " + *argument + ", mode " + mode + " is not supported";

    std::vector<Node*> matches = FindAllNodes();
    // Nodes already in the wanted state drop out, so "first" means the first that still needs
    // switching: if the first of three is on and the second off, actgo switches the second. A name
    // whose nodes are all in that state is answered like an unknown one.
    std::erase_if(matches, [&](const Node* node) { return node->IsActive() == on || node->name != name; });
    if (matches.empty()) return "Failure! No " + name + " found in hierarchy";
    if (mode == "first") {
        matches[0]->SetActive(on);
        return "Success! " + name + (on ? " set active. Path " : " turned off. Path ") + matches[0]->Path();
    }
    for (Node* node : matches) node->SetActive(on);
    return "Success! All " + name + (on ? " set active" : " set inactive");
}

}  // namespace

bool ConsoleHandlerBase::IsValidArgument(const std::optional<std::string>& argument, std::string& reason,
                                         int& spacesCount) const {
    spacesCount = 0;
    if (!argument || argument->empty()) {
        reason = CommandName() + " got null or empty argument";
        return false;
    }
    spacesCount = static_cast<int>(std::ranges::count(*argument, ' '));
    // Words are counted by their spaces: a limit of 2 lets one space pass, and two spaces in a row
    // count as two.
    if (spacesCount <= WordsCountAllowed() - 1) return true;
    reason = fmt::format("{} got wrong argument {}, more than {} words", CommandName(), *argument, WordsCountAllowed());
    return false;
}

std::string ActivateGoConsoleHandler::Handle(const std::optional<std::string>& argument, InputConsoleView*) {
    return SwitchNodes(*this, argument, true);
}

std::string DeactivateGoConsoleHandler::Handle(const std::optional<std::string>& argument, InputConsoleView*) {
    return SwitchNodes(*this, argument, false);
}

std::string HelpConsoleHandler::Handle(const std::optional<std::string>&, InputConsoleView*) {
    return std::string(HelpText);
}

void InputConsole::AddHandler(std::shared_ptr<ConsoleHandlerBase> handler) {
    const std::vector<std::string> aliases = handler->Aliases();
    if (aliases.empty()) {
        _commandHandlerMap[handler->CommandName()] = std::move(handler);
        return;
    }
    // The command's own name is not added beside its aliases, so a handler that has aliases must
    // list it among them to answer to it.
    for (const std::string& alias : aliases) _commandHandlerMap[alias] = handler;
}

std::vector<std::string> InputConsole::Execute(const std::string& inputText, InputConsoleView* caller) {
    if (inputText.empty()) return {inputText};
    // For a line of spaces find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves an
    // empty line.
    const std::string line = inputText.substr(0, inputText.find_last_not_of(' ') + 1);
    if (line.empty()) return {inputText};

    const auto space = line.find(' ');
    // The command is looked up in lower case, so handlers have to be registered under lower-case
    // names. The argument keeps its case, as node names are compared exactly.
    const std::string command = ToLower(line.substr(0, space));
    std::optional<std::string> argument;
    if (space != std::string::npos) argument = line.substr(space + 1);

    const auto handler = _commandHandlerMap.find(command);
    if (handler == _commandHandlerMap.end()) {
        Log::Error("Unknown command: {}", line);
        return {};
    }
    std::string answer = handler->second->Handle(argument, caller);
    if (answer.empty()) return {line};
    return {line, std::move(answer)};
}

void InputConsoleView::Describe(TypeBuilder<InputConsoleView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_closeButtons, _inputField, _enterButton, _consoleText, EnterButtonHandler, CloseButtonHandler);
}

void InputConsoleView::InitializeByContext(IContext& context) {
    context.Inject(_eventDispatcher, _inputConsole);
    // Removing first keeps a repeated initialisation from listening twice, where one event would
    // toggle the window twice and leave it as it was.
    _eventDispatcher->RemoveListener(this, &InputConsoleView::OpenConsoleHandler);
    _eventDispatcher->AddListener(this, &InputConsoleView::OpenConsoleHandler);
    ReplaceOnClick(_closeButtons, this, &InputConsoleView::CloseButtonHandler);
    ReplaceOnClick(_enterButton, this, &InputConsoleView::EnterButtonHandler);
}

void InputConsoleView::ReleaseByContext(IContext&) {
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &InputConsoleView::OpenConsoleHandler);
}

void InputConsoleView::OpenConsoleHandler(const OpenConsoleClicked&) { SetActive(!GetNode().IsActive()); }

void InputConsoleView::EnterButtonHandler() {
    const std::string text = _inputField->GetText();
    _inputField->SetText("");
    if (text.empty()) return;
    // The echoed line and the answer are separate entries, so a history of 50 holds 25 answered
    // commands.
    for (std::string& entry : _inputConsole->Execute(text, this))
        if (!entry.empty()) _fixedSizeQueue.Enqueue(std::move(entry));
    std::string history;
    for (const std::string& entry : _fixedSizeQueue) history += "> " + entry + "\n";
    _consoleText->SetText(history);
}

}  // namespace QFN
