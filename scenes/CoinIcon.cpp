#include "scenes/CoinIcon.h"

#include "platform/core/Engine.h"
#include "platform/render/StagedPicture.h"
#include "platform/ui/Widgets.h"

#include <glm/gtc/matrix_transform.hpp>

namespace scenes {

namespace {

const glm::vec4 gold{1.3f, 1.04f, 0.3f, 1.0f}; // above 1: lit from the side, the face still shines
const glm::vec4 darkGold{1.15f, 0.84f, 0.2f, 1.0f};

// A gold disc a metre across, facing the eye a little turned, its raised middle a shade darker
// inside a bright rim.
engine::DrawList coinShapes() {
    glm::mat4 facing = glm::rotate(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)),
                                   glm::radians(-18.0f), glm::vec3(0, 0, 1));
    engine::DrawList list;
    list.meshes.push_back({engine::MeshShape::Cylinder, glm::scale(facing, {1.0f, 0.14f, 1.0f}), gold, false});
    list.meshes.push_back({engine::MeshShape::Cylinder, glm::scale(facing, {0.72f, 0.2f, 0.72f}), darkGold, false});
    return list;
}

} // namespace

std::string coinPictureName() { return "icon/Coin"; }

engine::GameObject& makeCoinIcon(engine::Engine& engine, engine::GameObject& parent) {
    engine::GameObject& icon = engine.createObject("CoinIcon", &parent);
    icon.addComponent<engine::Image>().sprite = coinPictureName(); // drawn once, shown wherever a coin is
    auto& picture = icon.addComponent<engine::StagedPicture>();
    static const engine::DrawList shapes = coinShapes();
    picture.list = shapes;
    picture.eye = {0.0f, 0.0f, 3.2f};
    picture.lookAt = {0.0f, 0.0f, 0.0f};
    picture.fieldOfView = 20.0f;
    picture.background = {1.0f, 0.8f, 0.24f, 0.0f}; // clear: what the coin stands on shows around it
    return icon;
}

} // namespace scenes
