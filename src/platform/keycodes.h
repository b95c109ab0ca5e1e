/*
 * Names key codes from two number spaces that share one byte type, so a value needs its
 * Key::character or Key::ext: 65 is F7 as an extended code but A as a character.
 */
#pragma once
// The PC keyboard's codes: the characters the programs test for, and the extended codes
// (character 0 followed by the code) of the keys they name.

#include <cstdint>

namespace kl3::keys {

inline constexpr std::uint8_t kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27;

// The Alt codes must match the same letters in the key decoder's kAltLetters table.
inline constexpr std::uint8_t kShiftTab = 15, kAltR = 19, kAltS = 31, kAltD = 32, kAltX = 45;
inline constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                              kF8 = 66, kF9 = 67, kF10 = 68;
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                              kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
// The function keys run in step: F1 is 59, and Shift, Ctrl and Alt add 25, 35 and 45.
inline constexpr std::uint8_t kShiftF1 = 84, kShiftF2 = 85, kShiftF3 = 86, kShiftF4 = 87,
                              kShiftF5 = 88, kShiftF6 = 89, kShiftF7 = 90, kShiftF8 = 91,
                              kShiftF9 = 92, kShiftF10 = 93;
inline constexpr std::uint8_t kCtrlF1 = 94, kCtrlF2 = 95, kCtrlF3 = 96, kCtrlF4 = 97, kCtrlF5 = 98,
                              kCtrlF6 = 99, kCtrlF7 = 100, kCtrlF8 = 101, kCtrlF9 = 102,
                              kCtrlF10 = 103;
inline constexpr std::uint8_t kAltF1 = 104, kAltF2 = 105, kAltF3 = 106, kAltF4 = 107, kAltF5 = 108,
                              kAltF6 = 109, kAltF7 = 110, kAltF8 = 111, kAltF9 = 112, kAltF10 = 113;
// kCtrlPgUp stands apart because 120 to 131 are Alt with the top-row keys.
inline constexpr std::uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118,
                              kCtrlHome = 119, kCtrlPgUp = 132;

}  // namespace kl3::keys
