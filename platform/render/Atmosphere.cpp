/*
 * Lists the look's sky, sun, ambient and haze values by name in the given Fields, reading them
 * without changing anything.
 */
#include "platform/render/Atmosphere.h"

#include "platform/core/Fields.h"

namespace engine {

void Atmosphere::describe(Fields& fields) const {
    fields.add("zenith", look.zenith).add("horizon", look.horizon).add("towardsSun", look.towardsSun);
    fields.add("sunColour", look.sunColour).add("ambient", look.ambient);
    fields.add("hazeFrom", look.hazeFrom).add("hazeTo", look.hazeTo);
}

} // namespace engine
