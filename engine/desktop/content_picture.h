// Which sprite names the UI may load as pictures: PNG files below the content folder, named
// by a relative path that never climbs out of it (the engine's rule, shared with the readers
// of the catalogues). Free of SDL and OpenGL for testing.
#pragma once

#include "engine/content_path.h"

namespace engine::desktop {

using engine::IsContentPictureName;

}  // namespace engine::desktop
