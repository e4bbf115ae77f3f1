#pragma once

#include "expressions/InfixExpressionEvaluator.h"

namespace QFN {

class IEventDispatcher;
class Match3Predicates;
class Player;
class UtilsClass;

/// What an objective's condition is evaluated with. No expression can see it.
class ILuaExpressionParams;

/// The objects that conditions can ask. Each lists its members in its own `Describe`; one left out has no names.
struct ConditionBindings {
    Player* player = nullptr;
    IEventDispatcher* eventDispatcher = nullptr;
    Expr::BoundObject builder;
    Expr::BoundObject locationManager;
    Expr::BoundObject livesLuaBindings;
    Expr::BoundObject promotionManager;
    Expr::BoundObject facebookManager;
    Expr::BoundObject accountManager;
    Expr::BoundObject bundleManager;
    Expr::BoundObject timeManager;
    Expr::BoundObject dailyTriviaManager;
    Expr::BoundObject endlessTreasureManager;
};

/// Evaluates the conditions in configs. Despite its name it runs no script. No operation throws: a failure is logged,
/// under a tag that tells the operations apart, and answered with false or 0. Owned by the global context.
class LuaManager : public Object {
public:
    LuaManager();
    explicit LuaManager(const ConditionBindings& bindings) : LuaManager() { RegisterManagers(bindings); }
    ~LuaManager() override;

    /// Forgets every earlier binding and compiled expression, and starts the session's counters afresh.
    void RegisterManagers(const ConditionBindings& bindings);
    /// These two leave the expressions that were compiled before as they are.
    void SetPlayer(Player& player);
    /// For tools that answer in the player's place.
    void SetPlayer(const Expr::BoundObject& player);
    void SetQuestManager(const Expr::BoundObject& quests);

    bool CachedEvaluateExpression(std::string_view expression);
    bool CachedEvaluateExpression(std::string_view expression, const ILuaExpressionParams& luaParams);
    bool EvaluateExpression(std::string_view expression);
    bool EvaluateExpressionTest(std::string_view expression);
    float EvaluateFloat(std::string_view expression);
    /// For the effects of its calls.
    void Evaluate(std::string_view expression);

private:
    bool Predicate(std::string_view tag, std::string_view expression);

    InfixExpressionEvaluator _evaluator;
    std::unique_ptr<UtilsClass> _utils;
    std::unique_ptr<Match3Predicates> _levels;
};

}  // namespace QFN
