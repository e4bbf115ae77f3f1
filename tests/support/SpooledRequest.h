#pragma once

#include <string>

#include <unistd.h>

#include "server/ConnectionGate.h"

namespace QFN {

/// A request that the gate handed on, read whole: its bytes, then what its spool's file holds of the body. Closes the
/// spool.
inline std::string ReadWhole(Server::ConnectionGate::Request request) {
    std::string bytes = std::move(request.bytes);
    if (request.spool >= 0) {
        char piece[4096];
        for (ssize_t read; (read = ::read(request.spool, piece, sizeof piece)) > 0;)
            bytes.append(piece, static_cast<size_t>(read));
        ::close(request.spool);
    }
    return bytes;
}

}  // namespace QFN
