/*
 * Keeps one process-wide slot for the remote-configuration service: installing and getting both go
 * through the same function-local static, which is built on first use, so neither depends on the
 * order of static initialisation.
 */
#include "sdk/remote_config/remote_config.h"

#include "sdk/installed_service.h"
#include "sdk/remote_config/document_remote_config.h"

namespace sdk::remote_config {
namespace {

InstalledService<RemoteConfigService>& Slot() {
    // Without an installed backend: the shipped document, no cache.
    static InstalledService<RemoteConfigService> slot(
        [] { return std::make_unique<DocumentRemoteConfig>(DocumentRemoteConfigOptions{}); });
    return slot;
}

}  // namespace

RemoteConfigService& RemoteConfig() {
    return Slot().Get();
}

void InstallRemoteConfig(std::unique_ptr<RemoteConfigService> backend) {
    Slot().Install(std::move(backend));
}

}  // namespace sdk::remote_config
