/*
 * Keeps one evaluator with the game's objects bound to prefixes, and answers condition text with
 * it. `RegisterManagers` starts from a fresh evaluator, so the setters for the player and the
 * quests have to run after it. Evaluations that return a value pass through `OrNothing`, which
 * turns a std::exception into a log entry and an empty answer; `Evaluate` has no result to give
 * and catches for itself.
 */
#include "expr/LuaManager.h"

#include "account/player/Player.h"
#include "base/Log.h"
#include "base/StackTrace.h"
#include "expr/SessionPredicates.h"

namespace QFN {
namespace {

// The return type follows the lambda's, so the empty value is false for a predicate and 0 for a
// float. A caller can tell these from a real false or 0 by the log alone.
template <class F>
auto OrNothing(std::string_view tag, std::string_view expression, F evaluate) -> decltype(evaluate()) {
    try {
        return evaluate();
    } catch (const std::exception& error) {
        // An exception carries no stack of its own: the one that caught it stands for it.
        Log::Error("{}{}\nexpr={}\n{}", tag, error.what(), expression, CurrentStackTrace());
        return {};
    }
}

}  // namespace

// Defined here, where both helper classes are complete: the header only declares them, and their
// unique_ptr members need the full types to be destroyed.
LuaManager::LuaManager() = default;
LuaManager::~LuaManager() = default;

void LuaManager::RegisterManagers(const ConditionBindings& bindings) {
    _utils = std::make_unique<UtilsClass>(bindings.player, bindings.eventDispatcher);
    _levels = std::make_unique<Match3Predicates>(bindings.eventDispatcher);
    // This drops the "quests" binding too, which the table below does not restore:
    // `SetQuestManager` has to be called again afterwards.
    _evaluator = InfixExpressionEvaluator();

    const std::pair<std::string_view, Expr::BoundObject> objects[] = {
        {"player", bindings.player},
        {"builder", bindings.builder},
        {"locs", bindings.locationManager},
        {"lives", bindings.livesLuaBindings},
        {"promotion", bindings.promotionManager},
        {"facebook", bindings.facebookManager},
        {"account", bindings.accountManager},
        {"utils", _utils.get()},
        {"levels", _levels.get()},
        {"un_promo", bindings.promotionManager},
        {"bundles", bindings.bundleManager},
        {"time", bindings.timeManager},
        {"daily_trivia", bindings.dailyTriviaManager},
        {"endless_treasure", bindings.endlessTreasureManager},
    };
    for (const auto& [prefix, object] : objects) _evaluator.RegisterObject(prefix, object, true);
}

// Rebinds the prefix alone: `_utils` goes on asking the player that `RegisterManagers` was given.
void LuaManager::SetPlayer(Player& player) { _evaluator.RegisterObject("player", &player, false); }
void LuaManager::SetPlayer(const Expr::BoundObject& player) { _evaluator.RegisterObject("player", player, false); }
void LuaManager::SetQuestManager(const Expr::BoundObject& quests) {
    _evaluator.RegisterObject("quests", quests, false);
}

bool LuaManager::Predicate(std::string_view tag, std::string_view expression) {
    return OrNothing(tag, expression, [&] { return _evaluator.EvaluatePredicate(expression); });
}

bool LuaManager::CachedEvaluateExpression(std::string_view expression) {
    return Predicate("#EVAL0#Cached: Exception: ", expression);
}
bool LuaManager::EvaluateExpression(std::string_view expression) {
    return Predicate("#EVAL0#NonCached: Exception: ", expression);
}
bool LuaManager::EvaluateExpressionTest(std::string_view expression) {
    return Predicate("#EVAL0#EvalTest: Exception: ", expression);
}

bool LuaManager::CachedEvaluateExpression(std::string_view expression, const ILuaExpressionParams&) {
    return Predicate("#EVAL0#CachedWParams: Exception: ", expression);
}

float LuaManager::EvaluateFloat(std::string_view expression) {
    return OrNothing("#EVAL0#Float: Exception: ", expression,
                     [&] { return _evaluator.EvaluateFloatExpression(expression); });
}

void LuaManager::Evaluate(std::string_view expression) {
    try {
        _evaluator.EvaluatePredicate(expression);
    } catch (const std::exception& error) {
        Log::Error("#EVAL0#Void: exception on eval expression '{}': {}\n\n{}", expression, error.what(),
                   CurrentStackTrace());
    }
}

}  // namespace QFN
