/*
 * Answers the two kinds of GET request that a rewarded video takes: first the choice of an ad,
 * then its film. Both read the films folder afresh through Ads, so a film added or removed while
 * the server runs counts from the next request. The one state kept between requests is the counter
 * that rotates the ads.
 */
#include "server/AdNetwork.h"

#include <filesystem>
#include <fstream>

#include "base/Data.h"
#include "server/Backend.h"

namespace QFN::Server {
namespace {

// Used both to build a film's address and to recognise it when the game asks for it, so the two
// cannot drift apart.
constexpr std::string_view FilmsOperation = "films/";

}  // namespace

std::vector<std::string> AdNetwork::Ads() const {
    std::vector<std::string> ads;
    std::error_code error;
    // With the error code, a missing folder gives an empty loop instead of an exception, and so an
    // empty list.
    for (const auto& entry : std::filesystem::directory_iterator(_films, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("ad_") && entry.path().extension() == ".mp4") ads.push_back(name);
    }
    // A directory is listed in no defined order; sorting keeps the rotation the same from request
    // to request.
    std::ranges::sort(ads);
    return ads;
}

Reply AdNetwork::Handle(std::string_view method, std::string_view operation) {
    if (method != "GET") return {405, ToBytes("The ad network only answers GET"), "text/plain"};
    if (operation == "rewarded") {
        const std::vector<std::string> ads = Ads();
        if (ads.empty()) return {404, ToBytes("No ad to serve"), "text/plain"};
        // With three ads the requests get entries 0, 1, 2, 0 and so on. The counter is atomic, so
        // two requests at once draw different numbers.
        const std::string& film = ads[_served++ % ads.size()];
        // Ads further along the list pay a little more, as if several networks bid.
        const double ecpm = 2.5 + 0.5 * static_cast<double>(_served % ads.size());
        const Data answer = Data::Map{{"video", fmt::format("{}{}{}", Prefix.substr(1), FilmsOperation, film)},
                                      {"network", std::string(NetworkName)},
                                      {"ecpm", ecpm}};
        return {.body = ToBytes(answer.ToJson()), .contentType = "application/json"};
    }
    if (operation.starts_with(FilmsOperation)) {
        const std::string_view name = operation.substr(FilmsOperation.size());
        const std::vector<std::string> ads = Ads();
        // The name must also be in the list, so another file of the folder is answered 404.
        if (!FileSystem::IsSafeRelative(name) || std::ranges::find(ads, name) == ads.end())
            return {404, ToBytes("Not found"), "text/plain"};
        // In one read, not a byte at a time.
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(_films / name, error);
        Bytes bytes(error ? 0 : size);
        std::ifstream file(_films / name, std::ios::binary);
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Cuts the body to what was really read, should the file have shrunk or failed to open.
        bytes.resize(static_cast<size_t>(file.gcount()));
        return {.body = std::move(bytes), .contentType = "video/mp4"};
    }
    return {404, ToBytes("Not found"), "text/plain"};
}

}  // namespace QFN::Server
