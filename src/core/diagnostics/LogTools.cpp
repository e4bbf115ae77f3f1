/*
 * Holds separate aids for logging: a stopwatch, a switch for the log viewer's canvas, a writer to
 * standard error and a search for held contexts. The search is the involved part: ContextSearch
 * visits an object's fields, and its OnLink and Walk call each other to go from link to link. The
 * stopwatch hands its line to FileLogger only when asked to.
 */
#include "core/diagnostics/LogTools.h"

#include "base/TypeName.h"
#include "core/context/IContext.h"
#include "core/diagnostics/FileLogger.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

// Goes depth first. `_path` and `_holder` describe the place reached, so each step that changes
// them puts them back on its way out.
class ContextSearch : public ValueVisitor {
public:
    ContextSearch(const Component& root, std::string_view pattern, std::vector<std::string>& foundTypes)
        : _root(root), _pattern(pattern), _foundTypes(foundTypes), _path{TypeName(typeid(root))} {}

    void Walk(const Object& object) {
        const Instance instance = Instance::Of(object);
        // The visited set ends cycles. The class check also covers classes found by earlier calls
        // that shared the list; it is made on entry, so an object whose class is found midway is
        // still visited to its end.
        if (!instance || std::ranges::count(_foundTypes, instance.type->name) || !_visited.insert(&object).second)
            return;
        const std::string outer = std::exchange(_holder, instance.type->name);
        instance.type->Visit(instance.object, *this);
        _holder = outer;
    }

private:
    void OnEnterField(const FieldInfo& field, const void*) override { _path.push_back(field.name); }
    void OnLeaveField() override { _path.pop_back(); }

    Object* OnLink(Object* target) override {
        if (!target) return target;
        const std::string type = TypeName(typeid(*target));
        const std::string field = _path.back();
        _path.back() += fmt::format("<color=orange>(({}))</color>", type);
        if (dynamic_cast<IContext*>(target) && Contains(type, _pattern)) {
            _foundTypes.push_back(_holder);
            Log::Warning(
                "Field <color=green>{}</color> of parent {} at go <color=yellow>{}</color> and path "
                "<color=blue>{}</color> is non-null <color=red>{}</color>",
                field, _holder, _root.GetNode().name, fmt::join(_path, "/"), type);
        }
        Walk(*target);
        // A field may have several links; without this the next one's type would be appended to
        // this one's text.
        _path.back() = field;
        return target;
    }

    const Component& _root;
    std::string_view _pattern;
    std::vector<std::string>& _foundTypes;
    std::vector<std::string> _path;
    std::string _holder;
    std::unordered_set<const Object*> _visited;
};

}  // namespace

// A negative indent counts as 0; taken as a string length it would be enormous.
LogStopwatch::LogStopwatch(std::string color, int indentLevel)
    : _color(std::move(color)), _indentLevelString(std::max(indentLevel, 0), '\t') {}

void LogStopwatch::Start() {
    _start = std::chrono::steady_clock::now();
    _startFrameCount = Time::Frame();
}

std::string LogStopwatch::StopLog(std::string_view log, bool writeToLocal) {
    using namespace std::chrono;
    // Taking the start out resets the stopwatch, so a second call without Start gives 0ms and no
    // frame part.
    const auto started = std::exchange(_start, std::nullopt);
    const auto elapsed = started ? duration_cast<milliseconds>(steady_clock::now() - *started) : milliseconds();
    std::string line = fmt::format("{}<color={}>{} in {}ms", _indentLevelString, _color, log, elapsed.count());
    if (const int64_t frames = started ? Time::Frame() - _startFrameCount : 0; frames > 0)
        line += fmt::format(" & {}frames", frames);
    line += "</color>";
    if (writeToLocal) FileLogger::Log(line);
    return line;
}

void BDebugReporterProxy::Describe(TypeBuilder<BDebugReporterProxy>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_canvas, _raycaster, OnShowReporter, OnHideReporter);
}

void BDebugReporterProxy::OnShowReporter() {
    // Opening the viewer clears the mark of unseen errors; hiding it leaves the mark alone.
    BDebug::AnyErrorPendingToView = false;
    _canvas->SetEnabled(true);
    _raycaster->SetEnabled(true);
}

void BDebugReporterProxy::OnHideReporter() {
    _canvas->SetEnabled(false);
    _raycaster->SetEnabled(false);
}

// A line reads `E/Net: timed out`, or `D/: text` with the empty tag that the one-argument Log
// passes.
void CustomMobileLogger::Write(char level, std::string_view tag, std::string_view message) {
    fmt::print(stderr, "{}/{}: {}\n", level, tag, message);
}

void ContextProfilerUtility::LogAllActiveContextReferences(const Component& root, std::string_view searchPattern,
                                                           std::vector<std::string>& foundTypes) {
    ContextSearch(root, searchPattern, foundTypes).Walk(root);
}

}  // namespace QFN
