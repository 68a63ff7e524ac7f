// A cosmetic applier: under its container of model variants it shows the variant whose name is the
// equipped item code of its category and hides the others, each time it is enabled. When the
// equipped key is absent it first writes its default code and index (on wake, or for skins on
// enable). SkinControllers.h names one class per category.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

namespace shop {

struct CosmeticApplierRow {
    const char* equippedKey;
    const char* defaultCode; // written when the key is absent
    const char* indexKey;    // written together with the default code
    int defaultIndex;
    bool ensuresOnEnable;       // clear: the default is written on wake
    const char* containerField; // the field names a tester sees
    const char* codeField;
};

class CosmeticApplier : public engine::Behaviour {
public:
    void describe(engine::Fields& fields) const override;

protected:
    explicit CosmeticApplier(const CosmeticApplierRow& row) : row_(row) {}

    void awake() override;
    void onEnable() override;

    engine::Ref<engine::GameObject> container; // children: the model variants, each named by an item code
    std::string currentCode;                   // the code read by the last enable

private:
    void ensureKey();
    void apply();

    const CosmeticApplierRow& row_;
};

} // namespace shop
