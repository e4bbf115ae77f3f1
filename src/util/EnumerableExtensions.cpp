#include "util/EnumerableExtensions.h"

#include "base/TypeName.h"

namespace QFN::inline EnumerableExtensions {

std::string ToText(std::exception_ptr exception) {
    if (!exception) return "exception is null";
    std::string text;
    for (int depth = 1; exception; ++depth) {
        text += fmt::format("-- .{}\n", depth);
        try {
            std::rethrow_exception(std::exchange(exception, nullptr));
        } catch (const std::exception& error) {
            std::string_view message = error.what();
            while (message.ends_with('\n')) message.remove_suffix(1);
            text += fmt::format("Exception: {}\nMessage: {}\nTrace: \n\n", TypeName(typeid(error)), message);
            if (const auto* outer = dynamic_cast<const std::nested_exception*>(&error)) exception = outer->nested_ptr();
        } catch (...) {
            text += "Exception: unknown\n";
        }
    }
    return text + "-- .end exceptions trace";
}

}  // namespace QFN::inline EnumerableExtensions
