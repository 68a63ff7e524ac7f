/*
 * Turns a kept draw list and eye settings into the view and projection a picture is drawn with.
 */
#include "platform/render/StagedPicture.h"

#include "platform/core/Fields.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

PictureStage StagedPicture::stage(float aspect) const {
    PictureStage stage;
    stage.list = list;
    stage.setup.view = glm::lookAt(eye, lookAt, glm::vec3(0.0f, 1.0f, 0.0f));
    // The floor on `aspect` keeps a picture without width from dividing by zero in the projection.
    stage.setup.projection = glm::perspective(glm::radians(fieldOfView), std::max(aspect, 0.01f), 0.5f, 1000.0f);
    stage.setup.eye = eye;
    return stage;
}

void StagedPicture::describe(Fields& fields) const {
    fields.add("eye", eye).add("lookAt", lookAt).add("fieldOfView", fieldOfView);
    fields.add("shapes", int(list.meshes.size()));
}

} // namespace engine
