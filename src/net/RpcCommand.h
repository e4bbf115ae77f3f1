#pragma once

#include "net/IRpcCommand.h"

namespace QFN {

/// A command whose message is a `T`, and whose arguments fill the listed members of it, in that order.
template <std::derived_from<RPC::Command::CommandBase> T, auto... Arguments>
class RpcCommand : public IRpcCommand {
    template <auto Member>
    using TypeOf = std::remove_reference_t<decltype(std::declval<T&>().*Member)>;

public:
    RpcCommand() {
        Dto.Id = -1;
        Dto.ResponseStatus = {.Status = ResultType::RpcException, .Message = ""};
    }

    /// A text may be `std::nullopt`, which leaves its field absent.
    void Parse(TypeOf<Arguments>... args) { ((Dto.*Arguments = std::move(args)), ...); }

    void Init([[maybe_unused]] std::span<const RpcArgument> args) final {
        [[maybe_unused]] size_t index = 0;
        (Take(Dto.*Arguments, args, index++), ...);
    }
    [[nodiscard]] int GetExpectedArgumentsCount() const final { return sizeof...(Arguments); }

    [[nodiscard]] T& GetDto() final { return Dto; }
    [[nodiscard]] const std::type_info& GetDtoType() const final { return typeid(T); }
    void SetDto(RPC::Command::CommandBase&& dto) final { Dto = std::move(dynamic_cast<T&>(dto)); }

    /// The request, and after an answer the reply.
    T Dto;

private:
    template <class Member>
    void Take(Member& member, std::span<const RpcArgument> args, size_t index) const {
        if (index >= args.size()) FailArgument(index);
        const auto assign = [&]<class Value>(const Value& value) {
            if constexpr (std::is_same_v<Member, Value> || std::is_base_of_v<Value, Member> ||
                          (std::is_enum_v<Member> && std::is_same_v<Value, int>)) {
                member = Member(value);
            } else {
                FailArgument(index);
            }
        };
        std::visit(assign, args[index]);
    }
};

}  // namespace QFN
