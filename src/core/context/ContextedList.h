#pragma once

#include <vector>

#include "base/OrderedMap.h"
#include "core/context/IContext.h"

namespace QFN {

/// A list that is registered as one service and passes the context's life on to its items, in order.
template <class T>
class ContextedList : public std::vector<std::shared_ptr<T>>, public IContextInitializable, public IContextReleasable {
public:
    using std::vector<std::shared_ptr<T>>::vector;

    void InitializeByContext(IContext& context) override {
        for (const auto& item : *this)
            if (auto* service = dynamic_cast<IContextInitializable*>(item.get())) service->InitializeByContext(context);
    }

    void ReleaseByContext(IContext& context) override {
        for (const auto& item : *this)
            if (auto* service = dynamic_cast<IContextReleasable*>(item.get())) service->ReleaseByContext(context);
    }
};

/// A table whose values are initialised with the context that it is registered in.
template <class Key, class T>
class ContextedDictionary : public OrderedMap<Key, std::shared_ptr<T>>, public IContextInitializable {
public:
    void InitializeByContext(IContext& context) override {
        for (const auto& [key, item] : *this)
            if (auto* service = dynamic_cast<IContextInitializable*>(item.get())) service->InitializeByContext(context);
    }
};

}  // namespace QFN
