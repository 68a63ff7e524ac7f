// The rows of the five cosmetic appliers. In every default the two digits of the code equal the
// index written with it. Only the skin's default waits for the enable step.
#include "shop/SkinControllers.h"

#include "profile/ProfileKeys.h"

namespace shop {

namespace {

namespace keys = profile::keys;

const CosmeticApplierRow skinRow{keys::SKIN, "A00", keys::ID0, 0, true, "A_Characters", "A_Skin"};
const CosmeticApplierRow helmetRow{keys::HELMET, "B00", keys::ID3, 0, false, "B_Characters", "B_Skin"};
const CosmeticApplierRow beardRow{keys::BEARD, "C01", keys::ID2, 1, false, "C_Characters", "C_Skin"};
const CosmeticApplierRow acessRow{keys::ACESS, "D00", keys::ID4, 0, false, "D_Characters", "D_Skin"};
const CosmeticApplierRow hairRow{keys::HAIR, "E01", keys::ID1, 1, false, "E_Characters", "E_Skin"};

} // namespace

SkinControllerA::SkinControllerA() : CosmeticApplier(skinRow) {}
SkinControllerB::SkinControllerB() : CosmeticApplier(helmetRow) {}
SkinControllerC::SkinControllerC() : CosmeticApplier(beardRow) {}
SkinControllerD::SkinControllerD() : CosmeticApplier(acessRow) {}
SkinControllerE::SkinControllerE() : CosmeticApplier(hairRow) {}

} // namespace shop
