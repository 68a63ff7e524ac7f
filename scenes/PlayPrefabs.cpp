// Authoring of the characters and templates of the play scenes.
#include "scenes/PlayPrefabs.h"

#include "match/DamageText.h"
#include "match/FloatingTextControler.h"
#include "match/MatchCharacter.h"
#include "platform/character/BotBrain.h"
#include "platform/character/CharacterBuilder.h"
#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Widgets.h"
#include "profile/ItemCategory.h"
#include "scenes/ItemModels.h"
#include "scenes/content/GameContent.h"
#include "shop/StartingWeapons.h"

namespace scenes {

namespace {

using engine::GameObject;
namespace character = engine::character;

constexpr float damageTextSeconds = 0.8f; // the pop-up clip's length

// One list of hand objects (each with its weapon) and one of holster objects, the whole category in
// shop order: child n is weapon n, for the player and the bots alike.
void addCategory(engine::Engine& engine, GameObject& hand, GameObject& holster, const ItemList& list,
                 const char* listName, const char* sideName, engine::Ref<GameObject>& listField,
                 engine::Ref<GameObject>& sideField) {
    GameObject& hands = engine.createObject(listName, &hand);
    GameObject& holsters = engine.createObject(sideName, &holster);
    for (const ItemRecord& item : list.items) { // hidden until the wake pass or a draw shows them
        GameObject& weapon = character::buildWeapon(engine, hands, item.weapon);
        weapon.setActive(false);
        addItemModel(weapon, item);
        engine.createObject(item.code, &holsters).setActive(false);
    }
    listField = hands;
    sideField = holsters;
}

// What the profile has equipped of each cosmetic, worn by the player's figure: one model object a
// category, named by its item code, under "Wardrobe". A code the content does not know shows nothing.
void addWardrobe(engine::Engine& engine, GameObject& player, const GameContent& content) {
    GameObject& wardrobe = engine.createObject("Wardrobe", &player);
    for (const profile::ItemCategory& category : profile::itemCategories) {
        if (category.equippedBy != profile::Equipped::ByCode) continue;
        std::string code = engine.settings().getString(category.equippedKey);
        if (code.empty()) code = std::string(category.equippedDefault);
        for (const ItemRecord& item : content.items(category.category).items)
            if (item.code == code) addItemModel(engine.createObject(item.code, &wardrobe), item);
    }
}

} // namespace

// Room 2 gives "Prefab/Bot2". Whoever instantiates a room's bot must ask for exactly this name, so
// both sides should take it from here.
std::string botTemplateName(int room) { return "Prefab/Bot" + std::to_string(room); }

void addWeaponLists(engine::Engine& engine, GameObject& character, const GameContent& content, bool player) {
    auto& weapons = character.addComponent<shop::StartingWeapons>();
    weapons.Player = player;
    GameObject& hand = *character.findChild("RightHand");
    GameObject& holster = *character.findChild("RightHolster");
    addCategory(engine, hand, holster, content.items(profile::Category::Pistol), "PistolList", "PistolSide",
                weapons.PistolList, weapons.PistolSide);
    addCategory(engine, hand, holster, content.items(profile::Category::Rifle), "RifleList", "RifleSide",
                weapons.RifleList, weapons.RifleSide);
    addCategory(engine, hand, holster, content.items(profile::Category::Knife), "KnifeList", "KnifeSide",
                weapons.KnifeList, weapons.KnifeSide);
    character::equip(character, 0, weapons.PistolList->child(0), weapons.PistolSide->child(0));
    character::equip(character, 1, weapons.RifleList->child(0), weapons.RifleSide->child(0));
    // A bot's knife goes to slot 2, the player's to slot 3; the player's slot 2 stays empty, so that
    // it carries the three weapons it equipped and no other.
    if (!player) character::equip(character, 2, weapons.KnifeList->child(0), weapons.KnifeSide->child(0));
    character::equip(character, 3, weapons.KnifeList->child(0), weapons.KnifeSide->child(0));
}

// The body is built first, because the weapon lists hang on its hand and holster. The player
// carries the autoplay brain, but it starts switched off. Unlike the bots, the player also gets
// the wardrobe.
GameObject& buildPlayerCharacter(engine::Engine& engine, const GameContent& content) {
    character::CharacterSetup setup;
    setup.name = "Player";
    setup.side = playerSide;
    setup.maxHealth = playerHealth;
    setup.brain = character::BrainKind::Autoplay;
    setup.autoplayEnabled = false;
    setup.bodyRemovalSeconds = 0.0f; // the summary is read over the player's body
    GameObject& player = character::buildCharacter(engine, setup);
    player.addComponent<match::MatchCharacter>().AI_Inteligent = false;
    addWeaponLists(engine, player, content, true);
    addWardrobe(engine, player, content);
    return player;
}

void registerBotTemplate(engine::Engine& engine, const GameContent& content, int room) {
    engine.registerTemplate(botTemplateName(room), [&content, room](engine::Engine& e) -> GameObject& {
        const match::BotParameters& bots = content.rooms[std::size_t(room)].bots;
        character::CharacterSetup setup;
        setup.name = "Bot";
        setup.side = botSide;
        setup.maxHealth = bots.health;
        setup.brain = character::BrainKind::Bot;
        GameObject& bot = character::buildCharacter(e, setup);
        auto& brain = *bot.getComponent<character::BotBrain>();
        brain.aimErrorDegrees = bots.aimError;
        brain.reactionSeconds = bots.reactionTime;
        brain.aggression = bots.aggression;
        brain.fireIntervalSeconds = bots.fireInterval;
        bot.addComponent<match::MatchCharacter>().AI_Inteligent = true;
        addWeaponLists(e, bot, content, false);
        return bot;
    });
}

// The builder makes a root holding the DamageText and its Animator, with the visible text on a
// child, and links both to the DamageText before returning. The "Popup" state must be added before
// it is played, because play refers to it by name.
void registerDamageTextTemplate(engine::Engine& engine) {
    engine.registerTemplate(match::FloatingTextControler::templatePath, [](engine::Engine& e) -> GameObject& {
        GameObject& root = e.createObject("PoupupTextParent");
        auto& text = root.addComponent<match::DamageText>();
        auto& animator = root.addComponent<engine::Animator>();
        animator.addState("Popup", damageTextSeconds);
        animator.play("Popup");
        text.animator = animator;
        text.DamageTXT = e.createObject("DamageTXT", &root).addComponent<engine::Text>();
        return root;
    });
}

} // namespace scenes
