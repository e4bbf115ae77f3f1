#pragma once

namespace QFN {

class TypeRegistry;

/// The components of the daily tour's and the daily trivia's views.
void RegisterDailyTypes(TypeRegistry& registry);

}  // namespace QFN
