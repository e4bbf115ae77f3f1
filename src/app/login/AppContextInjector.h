#pragma once

namespace QFN {

class IContext;

namespace AppContextInjector {

/// Hands the app context to those who cannot be given it by an owner.
void Inject(IContext& context);

}  // namespace AppContextInjector
}  // namespace QFN
