// What the tests that draw with OpenGL share.
#pragma once

#include <dlfcn.h>
#include <link.h>

#include <string>

namespace testing_support {

// SDL and the GL dispatcher unload the driver when the window closes, and what it left behind
// would then be reported as unknown code no suppression can name: keep it loaded to the end.
inline void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            for (const char* part : {"_dri.so", "libEGL", "libGL", "libLLVM", "libgallium"})
                if (path.find(part) != std::string::npos)
                    dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace testing_support
