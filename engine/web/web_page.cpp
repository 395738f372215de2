#include "engine/web/web_page.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <filesystem>

#include "engine/atomic_file.h"

namespace engine::web {
namespace {

// Runs on whichever thread wrote the file; the page's storage lives on the main thread, so
// the call is queued there and the writer goes on at once. The page coalesces a burst of
// writes into one transfer.
void Persist(const std::filesystem::path&) {
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.washerPersist) Module.washerPersist();
    });
}

}  // namespace

void ConnectStorage() {
    SetAfterWriteHook(Persist);
}

void RunEnded(int status) {
    MAIN_THREAD_ASYNC_EM_ASM(
        {
            if (Module.washerRunEnded) Module.washerRunEnded($0);
        },
        status);
}

}  // namespace engine::web
