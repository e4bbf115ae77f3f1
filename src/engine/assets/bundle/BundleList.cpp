/*
 * Turns the list of bundles into the bytes of one binary file and back, and derives each bundle's
 * file name and path from its name, hash and shipped flag. ToBinary and Read share the keys
 * "name", "hash" and "shipped", so a change to one needs the same change in the other.
 */
#include "engine/assets/bundle/BundleList.h"

#include <fstream>

#include "base/Data.h"
#include "engine/assets/bundle/Bundle.h"

namespace QFN {

std::string BundleList::Item::FileName() const {
    return fmt::format("{}_{}{}", name, hash.ToString(), Bundle::Extension);
}

std::string BundleList::Item::Path() const {
    return fmt::format("{}/{}", isShipped ? ShippedFolder : ServedFolder, FileName());
}

Bytes BundleList::ToBinary() const {
    Data::List list;
    for (const Item& item : bundles) {
        list.push_back(Data::Map{{"name", item.name}, {"hash", item.hash.ToString()}, {"shipped", item.isShipped}});
    }
    return Data(std::move(list)).ToBinary();
}

// The try block spans the whole function, so a failed parse or a missing field also leaves as a
// BundleError. The handler may still use contentFolder, since parameters outlive the body.
BundleList BundleList::Read(const std::filesystem::path& contentFolder) try {
    std::ifstream file(contentFolder / File, std::ios::binary);
    const Data items = Data::FromBinary(Bytes(std::istreambuf_iterator<char>(file), {}));
    BundleList list;
    for (const Data& item : items.AsList()) {
        const auto hash = Hash128::Parse(item["hash"].AsString());
        if (!hash) item.Fail("a bundle's hash is damaged");
        list.bundles.push_back({item["name"].AsString(), *hash, item["shipped"].AsBool()});
    }
    return list;
} catch (const std::exception&) {
    // A folder in place of the file fails in the read itself.
    throw BundleError(
        fmt::format("The game's file {} is missing or damaged; build it with ./play", (contentFolder / File).string()));
}

}  // namespace QFN
