// Native-ad panels. No network serves native ads, so NativeAdHandler only holds its
// widgets; NativeAdParent hides other objects while its panel is up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Object;
class Texture2D;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace MaxAndAdmob::Mediation {

class NativeAdHandler : public engine::Component {
  public:
    engine::Ref<engine::Object> adNativePanel;
    engine::Ref<engine::ui::Image> adIcon;
    engine::Ref<engine::ui::Image> adChoices;
    engine::Ref<engine::ui::Text> adHeadline;
    engine::Ref<engine::ui::Text> adBodyText;
    engine::Ref<engine::ui::Text> adCallToAction;
    engine::Ref<engine::ui::Text> adAdvertiser;
    engine::Ref<engine::ui::Image> adImage;
    std::string headline;
    std::string cta;
    std::string advertiser;
    std::string bodyText;
    std::shared_ptr<engine::Texture2D> iconTexture;
    std::shared_ptr<engine::Texture2D> iconAdChoices;
    std::shared_ptr<engine::Texture2D> image;
    std::vector<engine::Ref<engine::Object>> panelsToCheck;
    std::vector<engine::Ref<engine::Object>> disabledPanelsByMe;

    void EnablePanels() {}
    void DisablePanels() {}
};

class NativeAdParent : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> objectsToDisable;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace MaxAndAdmob::Mediation
