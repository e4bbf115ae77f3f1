#pragma once

#include "core/context/IContext.h"

namespace QFN {

/// Tells the player when either server channel reports a connection error. Owned by the global context.
class RPCErrorListener : public Object {
public:
    void Init(IContext& context);

private:
    void ShowError();

    Ref<IContext> _context;
};

}  // namespace QFN
