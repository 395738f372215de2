/*
 * Sets up the remote configuration service from the command line, first checking a local file so
 * that a bad one stops the start with a message.
 */
#include "app/remote_config.h"

#include <iostream>
#include <memory>
#include <string>

#include "app/options.h"
#include "game/ads/ads_meta_remote.h"
#include "sdk/remote_config/document_remote_config.h"
#include "sdk/remote_config/http_get.h"

namespace app {

bool InstallRemoteConfig(const Options& options, const std::filesystem::path& dataDir) {
    namespace rc = sdk::remote_config;
    // Only a document the game takes is served and cached.
    const rc::DocumentCheck takes = [](const nlohmann::json& document) {
        // The same check serves the file test below and the installed service, so both refuse the
        // same documents.
        return game::AdsMetaRemote::RefusalOf(document);
    };
    if (!options.remoteConfig.empty() && !rc::IsHttpAddress(options.remoteConfig)) {
        const std::string problem =
            rc::DocumentRemoteConfig::CheckDocumentFile(options.remoteConfig, takes);
        if (!problem.empty()) {
            std::cerr << "game: --remote-config " << options.remoteConfig << " " << problem << "\n";
            return false;
        }
    }
    // Reached with an empty source too, when --remote-config was not given; neither that nor an
    // address is checked beforehand.
    rc::InstallRemoteConfig(
        std::make_unique<rc::DocumentRemoteConfig>(rc::DocumentRemoteConfigOptions{
            .source = options.remoteConfig,
            .cacheFile = dataDir / rc::DocumentRemoteConfig::kCacheFileName,
            .offline = options.offline,
            .check = takes}));
    return true;
}

}  // namespace app
