// The five cosmetic appliers, one class per category: SkinControllerA (skin), B (helmet),
// C (beard), D (accessory) and E (hair). Each is CosmeticApplier over its row; its two fields
// carry the category's own names.
#pragma once

#include "shop/CosmeticApplier.h"

namespace shop {

class SkinControllerA final : public CosmeticApplier {
public:
    SkinControllerA();
    engine::Ref<engine::GameObject>& A_Characters = container;
    std::string& A_Skin = currentCode;
};

class SkinControllerB final : public CosmeticApplier {
public:
    SkinControllerB();
    engine::Ref<engine::GameObject>& B_Characters = container;
    std::string& B_Skin = currentCode;
};

class SkinControllerC final : public CosmeticApplier {
public:
    SkinControllerC();
    engine::Ref<engine::GameObject>& C_Characters = container;
    std::string& C_Skin = currentCode;
};

class SkinControllerD final : public CosmeticApplier {
public:
    SkinControllerD();
    engine::Ref<engine::GameObject>& D_Characters = container;
    std::string& D_Skin = currentCode;
};

class SkinControllerE final : public CosmeticApplier {
public:
    SkinControllerE();
    engine::Ref<engine::GameObject>& E_Characters = container;
    std::string& E_Skin = currentCode;
};

} // namespace shop
