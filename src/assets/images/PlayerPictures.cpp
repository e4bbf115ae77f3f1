/*
 * Accepts an address only if it is the server's URL followed by a served path; without a server
 * URL, none passes.
 */
#include "assets/images/PlayerPictures.h"

#include "net/RpcComm.h"
#include "util/PictureAddress.h"

namespace QFN::PlayerPictures {

bool IsOwnServerFile(std::string_view address) {
    const std::string& server = RpcComm::ServerUrl();
    return !server.empty() && address.starts_with(server) &&
           PictureAddress::IsServedPath(address.substr(server.size()));
}

}  // namespace QFN::PlayerPictures
