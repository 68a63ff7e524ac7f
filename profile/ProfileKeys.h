// Every key the game keeps in the settings store, defined once. Absent keys read as 0, 0.0 or "";
// no key is ever deleted. The comments give each value's type.
#pragma once

namespace profile::keys {

// Coins, experience and the player's name.
inline constexpr char COINS[] = "COINS";         // int, the coin balance
inline constexpr char XP[] = "XP";               // int, experience gathered inside the current level
inline constexpr char LEVEL[] = "LEVEL";         // int, 1 on a new profile
inline constexpr char USERNAME[] = "USERNAME";   // string
inline constexpr char SAVENONET[] = "SAVENONET"; // int, 0 after a plain save, 1 after an offline save

// Ownership strings: one digit per item of the category, "1" owned.
inline constexpr char SKINSDATA[] = "SKINSDATA";
inline constexpr char HAIRDATA[] = "HAIRDATA";
inline constexpr char BEARDDATA[] = "BEARDDATA";
inline constexpr char HELMETDATA[] = "HELMETDATA";
inline constexpr char ACESSDATA[] = "ACESSDATA";
inline constexpr char PISTOLDATA[] = "PISTOLDATA";
inline constexpr char RIFLEDATA[] = "RIFLEDATA";
inline constexpr char KNIFEDATA[] = "KNIFEDATA";

// Equipped cosmetics, by item code (string, e.g. "A01").
inline constexpr char SKIN[] = "SKIN";
inline constexpr char HAIR[] = "HAIR";
inline constexpr char BEARD[] = "BEARD";
inline constexpr char HELMET[] = "HELMET";
inline constexpr char ACESS[] = "ACESS";

// Equipped weapons, by item index (int).
inline constexpr char PISTOLATIVA[] = "PISTOLATIVA";
inline constexpr char RIFLEATIVA[] = "RIFLEATIVA";
inline constexpr char KNIFEATIVA[] = "KNIFEATIVA";

// Item indexes of the equipped items (int), written by the shops and read by nothing.
inline constexpr char ID0[] = "ID0"; // skin
inline constexpr char ID1[] = "ID1"; // hair
inline constexpr char ID2[] = "ID2"; // beard
inline constexpr char ID3[] = "ID3"; // helmet
inline constexpr char ID4[] = "ID4"; // accessory
inline constexpr char W0[] = "W0";   // pistol
inline constexpr char W1[] = "W1";   // rifle
inline constexpr char W2[] = "W2";   // knife

// The chosen room and the options.
inline constexpr char ROOM[] = "ROOM";                   // int, index of the chosen room
inline constexpr char SENSIBILIDADE[] = "SENSIBILIDADE"; // float, camera turn speed
inline constexpr char MIRA[] = "MIRA";                   // float, turn-speed multiplier while aiming
inline constexpr char AUTAND[] = "AUTAND";               // int, read by the account panel
inline constexpr char MUSICVOLUME[] = "MUSICVOLUME";     // float, 0 to 1
inline constexpr char EFFECTSVOLUME[] = "EFFECTSVOLUME"; // float, 0 to 1
inline constexpr char VIBRATION[] = "VIBRATION";         // int, 1 a phone vibrates under the thumb, 0 not

} // namespace profile::keys
