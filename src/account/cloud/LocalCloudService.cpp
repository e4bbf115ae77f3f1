/*
 * Keeps merged documents in one JSON file under the key "collection/id", and remembers the last
 * provider signed in with in memory only.
 */
#include "account/cloud/LocalCloudService.h"

#include "engine/runtime/Tasks.h"
#include "engine/system/FileSystem.h"

namespace QFN {

Promise<> LocalCloudService::SignInWithCredentialAsync(std::string_view providerId, std::string_view token) {
    _providerId = providerId;
    return Promise<>::Resolved();
}

Promise<> LocalCloudService::MergeDocument(const std::string& collection, const std::string& id, Data::Map fields) {
    // The task owns its key and fields, since the caller's references may be gone when it runs.
    const auto merge = [&files = System<FileSystem>(), key = collection + "/" + id, fields = std::move(fields)] {
        const Path file = files.PersistentFolder() / "cloud.json";
        Data documents = Data::FromJson(AsText(files.TryRead(file).value_or(Bytes()))).value_or(Data());
        if (!documents.IsMap()) documents = {};
        Data document = documents[key].IsMap() ? documents[key] : Data();
        // Merging {b: 3} into {a: 1, b: 2} gives {a: 1, b: 3}.
        for (const auto& [name, value] : fields) document.Set(name, value);
        documents.Set(key, document);
        files.Replace(file, AsBytes(documents.ToJson(1)));
    };
    return RunTask(merge, Lane::Files);
}

}  // namespace QFN
