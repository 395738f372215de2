// The light and air of a scene: the sun, the sky and ground colours that light it from
// around, distance fog and the sun's shadows. An Environment component holds them; the most
// recently enabled one on an active object is the scene's, so a level can bring its own.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// Colours are as a person picks them (sRGB, 0..1); the renderer lights in linear light.
struct EnvironmentSettings {
    // The direction sunlight travels (towards the ground); need not be unit length.
    Vector3 sunDirection{0.45f, -0.75f, 0.5f};
    Color sunColor{1.0f, 0.95f, 0.86f, 1};
    float sunIntensity = 1.1f;

    // The sky gradient: straight up, at the horizon, and the ground that fills the view
    // below it out to the haze. Surfaces are lit by the same colours from around (facing up
    // by the top and horizon, facing down by the ground), scaled by ambientIntensity.
    Color skyTop{0.33f, 0.55f, 0.86f, 1};
    Color skyHorizon{0.80f, 0.87f, 0.94f, 1};
    Color ground{0.36f, 0.50f, 0.28f, 1};
    float ambientIntensity = 0.75f;
    float groundHeight = 0;  // where the far ground lies (world y)

    // Fog thickens from nothing at fogStart to the sky's own colour at fogEnd (metres from
    // the eye), so distant things fade into the horizon.
    bool fog = true;
    float fogStart = 10;
    float fogEnd = 55;

    // The sun's shadows over the play area: this far around the camera (metres).
    bool shadows = true;
    float shadowDistance = 15;

    // The sun's direction at unit length (straight down when it is zero or not finite).
    Vector3 SunDirection() const;
};

class Environment : public Component {
  public:
    EnvironmentSettings settings;

    // The environment of the scene: the most recently enabled one that is still active, or
    // null when the scene has none (the renderer then clears to the camera's background).
    static const Environment* Current();

    ~Environment() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool registered_ = false;
};

}  // namespace engine
