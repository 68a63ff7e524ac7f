// A behaviour the shop's button bar carries; it has no steps and no fields.
#pragma once

#include "platform/core/Behaviour.h"

namespace shop {

class ShopButtons : public engine::Behaviour {
public:
    void describe(engine::Fields&) const override {} // no fields
};

} // namespace shop
